#include "game/screen/OutlinedText.h"

#include "engine/ui/ZEVUIDesignText.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"

void OutlinedText::Draw(int32_t x, int32_t y) {
  const auto& design = ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignText>(DesignNo);
  // The outline goes first: within a layer, later items draw on top.
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0)
        ZEVUIDraw::Text(GLayerNo, design.FontNo, Text, kOutlineColor, design.Style, ScreenRect(x + dx, y + dy));
  ZEVUIText::Draw(x, y);
}

ZEVUI* OutlinedText::Clone(ZEVUI*) const { return new OutlinedText(GetRect(), ID, DesignNo, GLayerNo, Text, Color); }
