/*
 * Draws a vertex buffer with its texture, both looked up by number at draw time, then returns 0 so
 * that the layer deletes the item.
 */
#include "engine/graphics/ZEVGLayerItem3DSprite.h"

#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVTexture.h"
#include "engine/graphics/ZEVVertexBuff.h"

ZEVGLayerItem3DSprite::ZEVGLayerItem3DSprite(uint32_t vertexBuffNo, uint32_t textureNo)
    : ZEVGLayerItem(kSprite3D, vertexBuffNo), textureNo_(textureNo) {}

uint32_t ZEVGLayerItem3DSprite::Draw() {
  ZEVGraphic& graphic = ZEVGraphic::GetInstance();
  // An unloaded texture draws as untextured, like texture 0.
  const plat::GfxTextureId texture = textureNo_ ? graphic.GetTexture(textureNo_)->GetDeviceTexture() : 0;
  // A number outside the table throws here, during the frame, not when the item is made.
  graphic.Check(graphic.GetVertexBuff(GetResourceNo())->Draw(texture));
  return 0;
}
