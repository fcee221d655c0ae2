/*
 * Draws the text in its design's font and style with the outline flag added, and clones as its own
 * type so that copies keep the outline.
 */
#include "game/screen/OutlinedText.h"

#include "engine/ui/ZEVUIDesignText.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"
#include "platform/common/GfxTypes.h"

void OutlinedText::Draw(int32_t x, int32_t y) {
  const auto& design = ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignText>(DesignNo);
  ZEVUIDraw::Text(GLayerNo, design.FontNo, Text, Color, design.Style | plat::kDtOutline, ScreenRect(x, y),
                  kOutlineColor);
}

ZEVUI* OutlinedText::Clone(ZEVUI*) const { return new OutlinedText(GetRect(), ID, DesignNo, GLayerNo, Text, Color); }
