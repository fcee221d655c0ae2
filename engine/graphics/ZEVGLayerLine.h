#pragma once
#include "engine/graphics/ZEVGLayer.h"

// Lines through the shared line object.
class ZEVGLayerLine : public ZEVGLayer {
 public:
  ZEVGLayerLine() : ZEVGLayer(kLine) {}
  uint32_t Begin() override;
  void End() override;

 private:
  uint32_t antialias_ = 1;
  float width_ = 1.0f;
  uint32_t pattern_ = 1;
};
