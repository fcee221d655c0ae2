#pragma once
#include "engine/ui/ZEVUI.h"

// A resource text (by number) in the design's font and format.
class ZEVUILabel : public ZEVUI {
 public:
  ZEVUILabel(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo, uint32_t textNo, uint32_t color)
      : ZEVUI(rect, id, designNo), GLayerNo(gLayerNo), TextNo(textNo), Color(color) {}

  void Draw(int32_t x, int32_t y) override;
  ZEVUI* Clone(ZEVUI* newParent) const override;

  uint32_t GLayerNo;
  uint32_t TextNo;
  uint32_t Color;
};
