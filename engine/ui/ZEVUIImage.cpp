/*
 * Draws a picture unscaled; the widget's right and bottom play no part.
 */
#include "engine/ui/ZEVUIImage.h"

#include "engine/ui/ZEVUIDraw.h"

void ZEVUIImage::Draw(int32_t x, int32_t y) { ZEVUIDraw::Sprite(GLayerNo, PictNo, x + left, y + top); }

ZEVUI* ZEVUIImage::Clone(ZEVUI*) const { return new ZEVUIImage(GetRect(), ID, DesignNo, GLayerNo, PictNo); }
