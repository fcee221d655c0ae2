#pragma once
#include <cstdint>

#include "engine/graphics/CColorPalette_8.h"
#include "engine/graphics/ZEVBitmapIF.h"

// Pixel access to an 8-bit bitmap with y counted from the top row.
// Other bit counts are refused, since their rows are not one byte a pixel.
class ZEVBitmapIF_8 : public ZEVBitmapIF {
 public:
  explicit ZEVBitmapIF_8(ZEVBitmap* bitmap);
  ~ZEVBitmapIF_8() override = default;

  int32_t GetWidth() const;
  int32_t GetHeight() const;
  bool Contains(int32_t x, int32_t y) const;
  CColorPalette_8 GetPixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, CColorPalette_8 value);

 private:
  uint8_t* PixelAt(int32_t x, int32_t y) const;
};
