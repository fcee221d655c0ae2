#pragma once
#include "engine/graphics/ZEVGLayer.h"

// Texts through the shared sprite, alpha-blended, in queue order.
class ZEVGLayerFont : public ZEVGLayer {
 public:
  static constexpr uint32_t kFlags = 0x30;

  ZEVGLayerFont() : ZEVGLayer(kFont) {}
  uint32_t Begin() override;
  void End() override;
};
