#pragma once
#include "engine/core/ZEVBase.h"

class ZEVBitmap;

// Base of the pixel views of a bitmap; the view does not own it.
class ZEVBitmapIF : public ZEVBase {
 public:
  explicit ZEVBitmapIF(ZEVBitmap* bitmap) : bitmap_(bitmap) {}
  ~ZEVBitmapIF() override = default;

  ZEVBitmap* GetBitmap() const { return bitmap_; }

 protected:
  ZEVBitmap* bitmap_;
};
