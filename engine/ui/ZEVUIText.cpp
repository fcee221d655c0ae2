/*
 * Draws the widget's own string in its rectangle, with the font and style looked up in the design
 * at each draw.
 */
#include "engine/ui/ZEVUIText.h"

#include "engine/ui/ZEVUIDesignText.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"

void ZEVUIText::Draw(int32_t x, int32_t y) {
  const auto& design = ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignText>(DesignNo);
  ZEVUIDraw::Text(GLayerNo, design.FontNo, Text, Color, design.Style, ScreenRect(x, y));
}

ZEVUI* ZEVUIText::Clone(ZEVUI*) const { return new ZEVUIText(GetRect(), ID, DesignNo, GLayerNo, Text, Color); }
