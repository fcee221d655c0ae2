/*
 * Passes clipboard, modifier and message box requests to SDL, converting between code page 932 and
 * SDL's UTF-8 on the way.
 */
#include "platform/sdl/SdlDesktop.h"

#include <SDL.h>

#include "platform/common/Text.h"

namespace plat {

bool SdlDesktop::GetClipboardText(std::string& text) {
  if (!SDL_HasClipboardText()) return false;
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return false;
  text = Utf8ToCp932(utf8);
  SDL_free(utf8);
  // SDL gives an empty string on failure, so empty text counts as none.
  return !text.empty();
}

void SdlDesktop::SetClipboardText(const std::string& text) { SDL_SetClipboardText(Cp932ToUtf8(text).c_str()); }

HeldModifiers SdlDesktop::GetHeldModifiers() {
  const SDL_Keymod mod = SDL_GetModState();
  // Each mask covers the left and right key, so either one counts.
  return {(mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_SHIFT) != 0};
}

bool SdlDesktop::ShowMessageBox(const std::string& text, const std::string& caption) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, Cp932ToUtf8(caption).c_str(), Cp932ToUtf8(text).c_str(),
                                  nullptr) == 0;
}

}  // namespace plat
