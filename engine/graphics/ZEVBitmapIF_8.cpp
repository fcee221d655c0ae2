/*
 * Gives bounds-checked access to single pixels of an 8-bit bitmap by turning top-down coordinates
 * into an address in its bottom-up rows.
 */
#include "engine/graphics/ZEVBitmapIF_8.h"

#include "engine/core/ZEVException.h"
#include "engine/graphics/ZEVBitmap.h"

ZEVBitmapIF_8::ZEVBitmapIF_8(ZEVBitmap* bitmap) : ZEVBitmapIF(bitmap) {
  if (!bitmap || bitmap->GetBitCount() != 8)
    ZEV_THROW(kExcMalformed, "8ビットのビットマップではない(bitcount=%d)", bitmap ? int(bitmap->GetBitCount()) : 0);
}

int32_t ZEVBitmapIF_8::GetWidth() const { return bitmap_->GetWidth(); }
int32_t ZEVBitmapIF_8::GetHeight() const { return bitmap_->GetHeight(); }

bool ZEVBitmapIF_8::Contains(int32_t x, int32_t y) const {
  return x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight();
}

uint8_t* ZEVBitmapIF_8::PixelAt(int32_t x, int32_t y) const {
  // The bitmap may have been re-created with another bit count since.
  if (bitmap_->GetBitCount() != 8 || !Contains(x, y))
    ZEV_THROW(kExcInvalidRecord, "ビットマップの範囲外(x=%d, y=%d, w=%d, h=%d)", x, y, GetWidth(), GetHeight());
  // In a 4 x 3 bitmap the stride is 4, so (1, 0) lies at (3 - 0 - 1) * 4 + 1 = 9. The pointer
  // holds only until the bitmap makes a new block.
  return bitmap_->GetPixels() + size_t(GetHeight() - y - 1) * bitmap_->GetRowStride() + size_t(x);
}

CColorPalette_8 ZEVBitmapIF_8::GetPixel(int32_t x, int32_t y) const { return CColorPalette_8(*PixelAt(x, y)); }

void ZEVBitmapIF_8::SetPixel(int32_t x, int32_t y, CColorPalette_8 value) { *PixelAt(x, y) = value.index; }
