/*
 * Forwards the sprite batch to the device of the current ZEVGraphic, with each result code passed
 * through Check, which keeps a failing one and returns it.
 */
#include "engine/graphics/ZEVSprite.h"

#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVTexture.h"

ZEVSprite::ZEVSprite() = default;

uint32_t ZEVSprite::Begin(uint32_t flags) {
  return ZEVGraphic::GetInstance().Check(ZEVGraphic::GetInstance().GetDevice().SpriteBegin(flags));
}

uint32_t ZEVSprite::End() { return ZEVGraphic::GetInstance().Check(ZEVGraphic::GetInstance().GetDevice().SpriteEnd()); }

// The texture number is looked up on every call rather than kept, so device textures made again
// after a loss are picked up. A number past the table raises before the device is called.
uint32_t ZEVSprite::Draw(uint32_t textureNo, const ZEVRect& source, float x, float y, uint32_t color) {
  ZEVGraphic& graphic = ZEVGraphic::GetInstance();
  return graphic.Check(
      graphic.GetDevice().DrawSprite(graphic.GetTexture(textureNo)->GetDeviceTexture(), source, x, y, color));
}

void ZEVSprite::OnLostDevice() { ZEVGraphic::GetInstance().GetDevice().Notify(plat::GfxObject::Sprite, 0, true); }

void ZEVSprite::OnResetDevice() { ZEVGraphic::GetInstance().GetDevice().Notify(plat::GfxObject::Sprite, 0, false); }
