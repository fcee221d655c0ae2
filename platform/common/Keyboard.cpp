/*
 * Answers modifier queries from the desktop or, when headless, from one static value that keeps
 * what SetHeadlessModifiers last stored.
 */
#include "platform/common/Keyboard.h"

#include "platform/common/Backend.h"
#include "platform/sdl/SdlDesktop.h"

namespace plat {

namespace {

HeldModifiers& HeadlessModifiers() {
  static HeldModifiers held;
  return held;
}

}  // namespace

HeldModifiers GetHeldModifiers() { return IsHeadless() ? HeadlessModifiers() : SdlDesktop::GetHeldModifiers(); }

void SetHeadlessModifiers(const HeldModifiers& held) { HeadlessModifiers() = held; }

}  // namespace plat
