#include "platform/common/Clipboard.h"

#include <SDL.h>

#include "platform/common/Backend.h"
#include "platform/common/Text.h"

namespace plat {

namespace {

std::string& HeadlessClipboard() {
  static std::string text;
  return text;
}

}  // namespace

bool GetClipboardText(std::string& text) {
  if (IsHeadless()) {
    text = HeadlessClipboard();
    return !text.empty();
  }
  if (!SDL_HasClipboardText()) return false;
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return false;
  text = Utf8ToCp932(utf8);
  SDL_free(utf8);
  return !text.empty();
}

void SetClipboardText(const std::string& text) {
  if (IsHeadless())
    HeadlessClipboard() = text;
  else
    SDL_SetClipboardText(Cp932ToUtf8(text).c_str());
}

}  // namespace plat
