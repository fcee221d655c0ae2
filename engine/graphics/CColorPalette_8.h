#pragma once
#include <cstdint>

// One pixel value of an 8-bit bitmap: an index into its palette.
class CColorPalette_8 {
 public:
  explicit CColorPalette_8(uint8_t value = 0) : index(value) {}
  virtual ~CColorPalette_8() = default;

  uint8_t index;
};
