/*
 * Shows the pictures PictTop to PictEnd of the design in turn, both included, and starts over
 * after the last.
 */
#include "engine/ui/ZEVUIPtnAnim.h"

#include "engine/ui/ZEVUIDesignPtnAnim.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"

namespace {
const ZEVUIDesignPtnAnim& Design(uint32_t no) { return ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignPtnAnim>(no); }
}  // namespace

ZEVUIPtnAnim::ZEVUIPtnAnim(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo)
    : ZEVUI(rect, id, designNo), GLayerNo(gLayerNo), PictNo(Design(designNo).PictTop) {}

void ZEVUIPtnAnim::Update() {
  ZEVUI::Update();
  const ZEVUIDesignPtnAnim& design = Design(DesignNo);
  // With a Hold of 3 the picture changes on every third update; 0 or 1 changes it on each.
  if (++Wait < design.Hold) return;
  PictNo = PictNo < design.PictEnd ? PictNo + 1 : design.PictTop;
  Wait = 0;
}

void ZEVUIPtnAnim::Draw(int32_t x, int32_t y) { ZEVUIDraw::Sprite(GLayerNo, PictNo, x + left, y + top); }

// The copy starts again at PictTop.
ZEVUI* ZEVUIPtnAnim::Clone(ZEVUI*) const { return new ZEVUIPtnAnim(GetRect(), ID, DesignNo, GLayerNo); }
