#pragma once
#include "engine/ui/ZEVUI.h"

// A picture part at its own size at the widget's top-left corner.
class ZEVUIImage : public ZEVUI {
 public:
  ZEVUIImage(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo, uint32_t pictNo)
      : ZEVUI(rect, id, designNo), GLayerNo(gLayerNo), PictNo(pictNo) {}

  void Draw(int32_t x, int32_t y) override;
  ZEVUI* Clone(ZEVUI* newParent) const override;

  uint32_t GLayerNo;
  uint32_t PictNo;
};
