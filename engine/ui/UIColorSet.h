#pragma once
#include <cstdint>

// Four ARGB colours for the corners of a quad: left-top, right-top,
// left-bottom, right-bottom.
struct UIColorSet {
  uint32_t colors[4] = {0, 0, 0, 0};

  // The overlays of buttons: darker when pressed, lighter when hovered,
  // evenly shaded when inactive. The hover wash stays light enough that
  // the pale texts of a dark list row read on it as the dark ink of a
  // parchment button does.
  static constexpr UIColorSet Pressed() { return {{0x60000000, 0x40000000, 0x40000000, 0x20000000}}; }
  static constexpr UIColorSet Hover() { return {{0x50FFFFFF, 0x40FFFFFF, 0x40FFFFFF, 0x30FFFFFF}}; }
  static constexpr UIColorSet Inactive() { return {{0x40000000, 0x40000000, 0x40000000, 0x40000000}}; }
  static constexpr UIColorSet None() { return {}; }
};
