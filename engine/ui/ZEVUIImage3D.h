#pragma once
#include "engine/ui/ZEVUIImage.h"
#include "engine/ui/ZEVUIVertexPool.h"

class ZEVUIDesignImage3D;

// A picture part stretched over the widget, through a quad buffer of the
// design's pool held from Draw to the next Update.
class ZEVUIImage3D : public ZEVUIImage {
 public:
  using ZEVUIImage::ZEVUIImage;
  ~ZEVUIImage3D() override;

  void Update() override;
  void Draw(int32_t x, int32_t y) override;
  ZEVUI* Clone(ZEVUI* newParent) const override;
  void OnSetup() override;
  void OnClose() override;

 protected:
  ZEVUIDesignImage3D& Design() const;
  // Gives every held buffer back to the pool.
  virtual void ReleaseBuffers();
  // The picture queued into the image buffer; false when the pool is empty.
  bool DrawPicture(int32_t x, int32_t y);

  ZEVUIVertexPool::Held image_;
};
