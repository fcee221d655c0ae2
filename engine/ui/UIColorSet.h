#pragma once
#include <cstdint>

// Four ARGB colours for the corners of a quad: left-top, right-top,
// left-bottom, right-bottom.
struct UIColorSet {
  uint32_t colors[4] = {0, 0, 0, 0};

  // The overlays of buttons: darker when pressed, lighter when hovered,
  // evenly shaded when inactive.
  static constexpr UIColorSet Pressed() { return {{0x60000000, 0x40000000, 0x40000000, 0x20000000}}; }
  static constexpr UIColorSet Hover() { return {{0xA0FFFFFF, 0x80FFFFFF, 0x80FFFFFF, 0x60FFFFFF}}; }
  static constexpr UIColorSet Inactive() { return {{0x40000000, 0x40000000, 0x40000000, 0x40000000}}; }
  static constexpr UIColorSet None() { return {}; }
};
