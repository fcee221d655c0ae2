/*
 * Drains SDL's event queue and reposts the events it handles as window messages on EventQueue.
 * Install registers Pump with that queue; Pump then sorts each waiting event by type and leaves
 * the packing of its numbers to the helpers above it. One key press can lead to two messages, a
 * key-down and a control character, while ordinary typed text arrives as a separate SDL event and
 * passes through PostText. Key releases and unlisted events post nothing.
 */
#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include <string>

#include "platform/common/EventQueue.h"
#include "platform/common/Text.h"
#include "platform/common/WindowMessages.h"

namespace plat {

namespace {

// Packs y into the high and x into the low 16 bits; the 16-bit casts keep a negative x from
// spilling into y. For x = -1, y = 2 the result is 0x0002FFFF.
intptr_t Position(int x, int y) { return intptr_t(uint32_t(uint16_t(y)) << 16 | uint16_t(x)); }

void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) { EventQueue::Post(message, wParam, lParam); }

// The characters a desktop makes from key presses that type no text.
void PostControlChar(const SDL_KeyboardEvent& key) {
  const SDL_Keycode k = key.keysym.sym;
  if (k == SDLK_BACKSPACE || k == SDLK_TAB || k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE) {
    // The other four key codes equal their ASCII numbers, but the keypad Enter has a code of its
    // own and must be turned into 13 by hand.
    Post(kMsgChar, k == SDLK_KP_ENTER ? 13 : uintptr_t(k), 1);
    return;
  }
  // Ctrl with a letter gives its place in the alphabet: Ctrl+C becomes 3.
  if ((key.keysym.mod & KMOD_CTRL) && k >= SDLK_a && k <= SDLK_z) Post(kMsgChar, uintptr_t(k - SDLK_a + 1), 1);
}

void PostWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Post(kMsgClose, 0, 0);
      break;
    case SDL_WINDOWEVENT_MOVED:
      Post(kMsgMove, 0, Position(w.data1, w.data2));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      Post(kMsgSize, 1, 0);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      Post(kMsgSize, 0, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Post(kMsgActivate, 1, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Post(kMsgActivate, 0, 0);
      break;
    default:
      break;
  }
}

void PostButton(const SDL_MouseButtonEvent& b, bool down) {
  if (b.button == SDL_BUTTON_LEFT)
    Post(down ? kMsgLButtonDown : kMsgLButtonUp, 0, Position(b.x, b.y));
  else if (b.button == SDL_BUTTON_RIGHT)
    Post(down ? kMsgRButtonDown : kMsgRButtonUp, 0, Position(b.x, b.y));
}

void PostWheel(const SDL_MouseWheelEvent& w) {
  // A flipped wheel reports the opposite sign, so it is turned back here.
  const int notches = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
  // Purely sideways scrolling has no vertical notches and posts nothing.
  if (notches == 0) return;
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  // The signed distance goes into the high word: one notch down is -120, or 0xFF88, giving
  // 0xFF880000.
  Post(kMsgMouseWheel, uintptr_t(uint32_t(uint16_t(int16_t(notches * 120))) << 16), Position(x, y));
}

}  // namespace

uint32_t SdlEventPump::VirtualKey(int32_t k) {
  // SDL codes letters as lowercase ASCII, virtual keys are numbered by the capitals: 'c' (0x63)
  // becomes 0x43.
  if (k >= SDLK_a && k <= SDLK_z) return uint32_t(0x41 + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return uint32_t(0x30 + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return uint32_t(0x70 + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE:
      return 0x08;
    case SDLK_TAB:
      return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 0x0D;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return 0x11;
    case SDLK_LALT:
    case SDLK_RALT:
      return 0x12;
    case SDLK_ESCAPE:
      return 0x1B;
    case SDLK_SPACE:
      return 0x20;
    case SDLK_PAGEUP:
      return 0x21;
    case SDLK_PAGEDOWN:
      return 0x22;
    case SDLK_END:
      return 0x23;
    case SDLK_HOME:
      return 0x24;
    case SDLK_LEFT:
      return 0x25;
    case SDLK_UP:
      return 0x26;
    case SDLK_RIGHT:
      return 0x27;
    case SDLK_DOWN:
      return 0x28;
    case SDLK_INSERT:
      return 0x2D;
    case SDLK_DELETE:
      return 0x2E;
    default:
      return 0;
  }
}

void SdlEventPump::PostText(const char* utf8) {
  // The cast to uint8_t keeps bytes from 0x80 up from being sign-extended where char is signed.
  for (char byte : Utf8ToCp932(utf8)) Post(kMsgChar, uint8_t(byte), 1);
}

void SdlEventPump::Install() { EventQueue::SetPump(&SdlEventPump::Pump); }

void SdlEventPump::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Post(kMsgClose, 0, 0);
        break;
      case SDL_WINDOWEVENT:
        PostWindowEvent(e.window);
        break;
      case SDL_MOUSEMOTION:
        Post(kMsgMouseMove, 0, Position(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
        PostButton(e.button, true);
        break;
      case SDL_MOUSEBUTTONUP:
        PostButton(e.button, false);
        break;
      case SDL_MOUSEWHEEL:
        PostWheel(e.wheel);
        break;
      case SDL_KEYDOWN:
        // Bit 0 is a repeat count of one, bit 30 marks a key already held, and the SDL scancode
        // starts at bit 16: scancode 4 repeating gives 0x40040001.
        if (const uint32_t vk = VirtualKey(e.key.keysym.sym))
          Post(kMsgKeyDown, vk, intptr_t(1 | (e.key.repeat ? 1u << 30 : 0u) | uint32_t(e.key.keysym.scancode) << 16));
        PostControlChar(e.key);
        break;
      case SDL_TEXTINPUT:
        PostText(e.text.text);
        break;
      default:
        break;
    }
  }
}

}  // namespace plat
