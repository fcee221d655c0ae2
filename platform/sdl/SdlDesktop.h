#pragma once
// The desktop services of the SDL backend: the clipboard, the modifier keys
// held, and the message box. Texts are code page 932.
#include <string>

#include "platform/common/Keyboard.h"

namespace plat {

class SdlDesktop {
 public:
  // False when the clipboard holds no text.
  static bool GetClipboardText(std::string& text);
  static void SetClipboardText(const std::string& text);
  static HeldModifiers GetHeldModifiers();
  // A modal box with one OK button; false when none could be shown.
  static bool ShowMessageBox(const std::string& text, const std::string& caption);
};

}  // namespace plat
