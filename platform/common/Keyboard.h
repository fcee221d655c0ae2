#pragma once

namespace plat {

// The modifier keys held down, read when a click is handled.
struct HeldModifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;

  // Many window managers take Alt+click for themselves, so the game reads
  // Shift wherever it reads Alt.
  bool AltOrShift() const { return alt || shift; }
};

// The real backend reads the keyboard's modifier state; the headless one
// returns what tests set.
HeldModifiers GetHeldModifiers();
void SetHeadlessModifiers(const HeldModifiers& held);

}  // namespace plat
