#pragma once
#include "engine/graphics/ZEVGLayerItem.h"
#include "engine/graphics/ZEVRect.h"

// A part of a texture drawn unscaled at a position, modulated by a colour.
class ZEVGLayerItemSprite : public ZEVGLayerItem {
 public:
  ZEVGLayerItemSprite(uint32_t textureNo, uint32_t color, const ZEVRect& source, float x, float y, float z = 0.0f);
  uint32_t Draw() override;

 private:
  ZEVRect source_;
  float centre_[3] = {0.0f, 0.0f, 0.0f};
  float position_[3];
  uint32_t color_;
};
