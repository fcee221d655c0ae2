/*
 * Declares the sprite layer, whose flags are chosen at construction and handed to the shared
 * sprite at each Begin.
 */
#pragma once
#include "engine/graphics/ZEVGLayer.h"

// Sprites through the shared sprite, alpha-blended.
class ZEVGLayerSprite : public ZEVGLayer {
 public:
  static constexpr uint32_t kAlphaBlend = 0x10;

  explicit ZEVGLayerSprite(uint32_t flags = kAlphaBlend) : ZEVGLayer(kSprite), flags_(flags) {}
  uint32_t Begin() override;
  void End() override;

 private:
  uint32_t flags_;
};
