#pragma once

namespace plat {

// The modifier keys held down, read when a click is handled.
struct HeldModifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
};

// The real backend reads the keyboard's modifier state; the headless one
// returns what tests set.
HeldModifiers GetHeldModifiers();
void SetHeadlessModifiers(const HeldModifiers& held);

}  // namespace plat
