/*
 * Draws a picture for the box's state with a caption to its right, and flips the state on a click.
 */
#include "engine/ui/ZEVUICheck.h"

#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/ZEVUIDesignCheck.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"

void ZEVUICheck::Draw(int32_t x, int32_t y) {
  const auto& design = ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignCheck>(DesignNo);
  // Inactive wins over Checked: from PictBaseNo 10, an inactive box shows picture 12 either way.
  const uint32_t pictNo = design.PictBaseNo + (!IsDrawnActive() ? 2 : Checked ? 1 : 0);
  ZEVRscMng& rsc = ZEVRscMng::GetInstance();
  ZEVUIDraw::Sprite(PictGLayerNo, pictNo, x + left, y + top);
  // With left 10 and a picture 16 wide, the caption starts at 30.
  const int32_t captionLeft = left + int32_t(rsc.GetPict(pictNo).Width) + ZEVUIDesignCheck::kCaptionGap;
  if (captionLeft < right)
    ZEVUIDraw::Text(TextGLayerNo, design.FontNo, rsc.GetText(TextNo), Color, design.Style,
                    {captionLeft + x, top + y, right + x, bottom + y});
}

void ZEVUICheck::OnLClick() {
  Checked = Checked == 0 ? 1 : 0;
  SendEvent(kUIEvLClick);
}

ZEVUI* ZEVUICheck::Clone(ZEVUI*) const {
  // Checked is not passed on, so the copy starts unchecked.
  return new ZEVUICheck(GetRect(), ID, DesignNo, PictGLayerNo, TextGLayerNo, TextNo, Color);
}
