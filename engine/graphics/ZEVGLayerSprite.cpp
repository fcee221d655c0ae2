/*
 * Opens the shared sprite with the layer's flags and closes it after the items; a failed Begin
 * skips the layer.
 */
#include "engine/graphics/ZEVGLayerSprite.h"

#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVSprite.h"

uint32_t ZEVGLayerSprite::Begin() { return ZEVGraphic::GetInstance().GetSprite().Begin(flags_) == plat::kGfxOk; }

void ZEVGLayerSprite::End() { ZEVGraphic::GetInstance().GetSprite().End(); }
