#pragma once
#include "engine/graphics/ZEVGLayerItem.h"

// A filled vertex buffer drawn with a texture (0: untextured), the texture
// modulated by the vertex colours.
class ZEVGLayerItem3DSprite : public ZEVGLayerItem {
 public:
  ZEVGLayerItem3DSprite(uint32_t vertexBuffNo, uint32_t textureNo);
  uint32_t Draw() override;

 private:
  uint32_t textureNo_;
};
