#pragma once
#include "engine/ui/ZEVUIImage3D.h"

class ZEVBitmap;

// A picture button whose clickable area is the non-zero pixels of an 8-bit
// mask bitmap, scaled to the button. The mask is the resource manager's
// bitmap itself, shared by every button that names it: buttons sharing one
// mask must have one size.
class ZEVUIBmpBtn : public ZEVUIImage3D {
 public:
  ZEVUIBmpBtn(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo, uint32_t pictNo,
              uint32_t bitmapNo, uint32_t overPictNo);
  ~ZEVUIBmpBtn() override;

  void Draw(int32_t x, int32_t y) override;
  ZEVUI* Clone(ZEVUI* newParent) const override;
  bool HitTest(int32_t x, int32_t y) const override;
  // Scales the mask to the rectangle.
  void OnResize() override;

  uint32_t BitmapNo;
  uint32_t OverPictNo;

 protected:
  void ReleaseBuffers() override;

 private:
  // The mask when it holds 8-bit pixels, else null.
  ZEVBitmap* Mask() const;

  ZEVUIVertexPool::Held overlay_;
};
