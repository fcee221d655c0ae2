/*
 * Sets the device up for quads; a failure is recorded by Check, yet the layer still draws.
 */
#include "engine/graphics/ZEVGLayer3DSprite.h"

#include "engine/graphics/ZEVGraphic.h"

uint32_t ZEVGLayer3DSprite::Begin() {
  ZEVGraphic& graphic = ZEVGraphic::GetInstance();
  graphic.Check(graphic.GetDevice().PrepareQuads());
  return 1;
}
