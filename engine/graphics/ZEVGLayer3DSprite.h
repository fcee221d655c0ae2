#pragma once
#include "engine/graphics/ZEVGLayer.h"

// Pre-transformed quads and frames from vertex buffers.
class ZEVGLayer3DSprite : public ZEVGLayer {
 public:
  ZEVGLayer3DSprite() : ZEVGLayer(kSprite3D) {}
  uint32_t Begin() override;
  void End() override {}
};
