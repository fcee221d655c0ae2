#pragma once
#include <cstdint>

#include "engine/core/ZEVBase.h"
#include "engine/graphics/ZEVRect.h"

// The shared sprite batch that sprite and font layers draw through.
class ZEVSprite : public ZEVBase {
 public:
  ZEVSprite();
  ~ZEVSprite() override = default;

  uint32_t Begin(uint32_t flags);
  uint32_t End();
  // A part of a texture, unscaled, its top-left corner at (x, y).
  uint32_t Draw(uint32_t textureNo, const ZEVRect& source, float x, float y, uint32_t color);
  void OnLostDevice();
  void OnResetDevice();
};
