#include "platform/common/Keyboard.h"

#include <SDL.h>

#include "platform/common/Backend.h"

namespace plat {

namespace {

HeldModifiers& HeadlessModifiers() {
  static HeldModifiers held;
  return held;
}

}  // namespace

HeldModifiers GetHeldModifiers() {
  if (IsHeadless()) return HeadlessModifiers();
  const SDL_Keymod mod = SDL_GetModState();
  return {(mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_SHIFT) != 0};
}

void SetHeadlessModifiers(const HeldModifiers& held) { HeadlessModifiers() = held; }

}  // namespace plat
