#pragma once
#include "engine/ui/ZEVUI.h"

// A check box: a picture for its state and a caption beside it; a click
// toggles it before the click event is sent.
class ZEVUICheck : public ZEVUI {
 public:
  ZEVUICheck(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t pictGLayerNo, uint32_t textGLayerNo,
             uint32_t textNo, uint32_t color)
      : ZEVUI(rect, id, designNo),
        PictGLayerNo(pictGLayerNo),
        TextGLayerNo(textGLayerNo),
        TextNo(textNo),
        Color(color) {}

  void Draw(int32_t x, int32_t y) override;
  void OnLClick() override;
  ZEVUI* Clone(ZEVUI* newParent) const override;

  uint32_t PictGLayerNo;
  uint32_t TextGLayerNo;
  uint32_t TextNo;
  uint32_t Color;
  uint32_t Checked = 0;
};
