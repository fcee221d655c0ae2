/*
 * Routes clipboard calls to a process-wide string when headless and to SDL otherwise.
 */
#include "platform/common/Clipboard.h"

#include "platform/common/Backend.h"
#include "platform/sdl/SdlDesktop.h"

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
    // An empty stored text counts as no text, yet the caller's string is still overwritten.
    return !text.empty();
  }
  return SdlDesktop::GetClipboardText(text);
}

void SetClipboardText(const std::string& text) {
  if (IsHeadless())
    HeadlessClipboard() = text;
  else
    SdlDesktop::SetClipboardText(text);
}

}  // namespace plat
