#pragma once
#include <cstdint>

namespace plat {

// Turns the SDL events of the main window into the window messages the
// engine routes: mouse, wheel, keys as virtual-key numbers, characters as
// code page 932 bytes one per message, activation, size, move and close.
class SdlEventPump {
 public:
  static void Install();
  static void Pump();
  // The virtual-key number of an SDL key code; 0 for keys without one.
  static uint32_t VirtualKey(int32_t sdlKey);
  // Typed text (UTF-8) as character messages, one code page 932 byte
  // each, lead byte first; characters without a form there are dropped.
  static void PostText(const char* utf8);
};

}  // namespace plat
