#pragma once
#include "engine/ui/ZEVUI.h"

// A cyclic picture animation; the pictures and their hold come from the
// design.
class ZEVUIPtnAnim : public ZEVUI {
 public:
  ZEVUIPtnAnim(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo);

  void Update() override;
  void Draw(int32_t x, int32_t y) override;
  ZEVUI* Clone(ZEVUI* newParent) const override;

  uint32_t GLayerNo;
  uint32_t PictNo;  // the picture shown now
  uint32_t Wait = 0;
};
