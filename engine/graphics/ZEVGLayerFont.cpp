/*
 * Puts the layer's texts between Begin and End of the shared sprite; a failed Begin makes
 * DrawLayers drop them.
 */
#include "engine/graphics/ZEVGLayerFont.h"

#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVSprite.h"

uint32_t ZEVGLayerFont::Begin() { return ZEVGraphic::GetInstance().GetSprite().Begin(kFlags) == plat::kGfxOk; }

void ZEVGLayerFont::End() { ZEVGraphic::GetInstance().GetSprite().End(); }
