#pragma once
#include <string>
#include <utility>

#include "engine/ui/ZEVUI.h"

// An own text in the design's font and format.
class ZEVUIText : public ZEVUI {
 public:
  ZEVUIText(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo, std::string text, uint32_t color)
      : ZEVUI(rect, id, designNo), GLayerNo(gLayerNo), Text(std::move(text)), Color(color) {}

  void Draw(int32_t x, int32_t y) override;
  ZEVUI* Clone(ZEVUI* newParent) const override;

  uint32_t GLayerNo;
  std::string Text;  // shown literally
  uint32_t Color;
};
