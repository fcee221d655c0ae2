/*
 * Draws part of a texture through the shared sprite, which the layer has to have begun. Draw
 * returns 0 on each path, so an item lasts one frame whether or not it drew something.
 */
#include "engine/graphics/ZEVGLayerItemSprite.h"

#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVSprite.h"
#include "engine/graphics/ZEVTexture.h"

ZEVGLayerItemSprite::ZEVGLayerItemSprite(uint32_t textureNo, uint32_t color, const ZEVRect& source, float x, float y,
                                         float z)
    : ZEVGLayerItem(kSprite, textureNo), source_(source), position_{x, y, z}, color_(color) {}

uint32_t ZEVGLayerItemSprite::Draw() {
  // Number 0 is the built-in empty texture and stands for no picture.
  if (GetResourceNo() == 0) return 0;
  ZEVGraphic& graphic = ZEVGraphic::GetInstance();
  // A texture nobody loaded (or one released) draws nothing.
  if (!graphic.GetTexture(GetResourceNo())->IsLoaded()) return 0;
  graphic.GetSprite().Draw(GetResourceNo(), source_, position_[0] - centre_[0], position_[1] - centre_[1], color_);
  return 0;
}
