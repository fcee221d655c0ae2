/*
 * Draws a push button as a frame, a caption inside the borders and a state overlay over the whole
 * widget. Frame and overlay buffers come from separate pools of one design and go back together
 * through ReleaseBuffers.
 */
#include "engine/ui/ZEVUIButton.h"

#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/UIColorSet.h"
#include "engine/ui/ZEVUIDesignButton.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"

ZEVUIButton::~ZEVUIButton() {
  // The frame's own destructor returns frame_.
  if (overlay_.held && ZEVUIMng::Current()) ButtonDesign().OverPool.GiveBack(overlay_);
}

ZEVUIDesignButton& ZEVUIButton::ButtonDesign() const {
  return ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignButton>(DesignNo);
}

void ZEVUIButton::ReleaseBuffers() {
  ZEVUIFrame::ReleaseBuffers();
  if (overlay_.held) ButtonDesign().OverPool.GiveBack(overlay_);
}

const UIColorSet* ZEVUIButton::OverlayColors(const ZEVUI& widget, const UIColorSet& pressed, const UIColorSet& hover,
                                             const UIColorSet& inactive) {
  // The order sets precedence: an inactive widget that is also pressed gets the inactive colours.
  if (!widget.IsDrawnActive()) return &inactive;
  if (widget.Has(kUILPressed)) return &pressed;
  if (widget.Has(kUIHover)) return &hover;
  return nullptr;
}

void ZEVUIButton::Draw(int32_t x, int32_t y) {
  ZEVUIDesignButton& design = ButtonDesign();
  // Taken first, even when no state needs an overlay: without this buffer nothing of the button is
  // queued.
  if (!design.OverPool.Take(overlay_)) return;
  ZEVUIFrame::Draw(x, y);
  ZEVUIDraw::Text(TextGLayerNo, design.FontNo, ZEVRscMng::GetInstance().GetText(TextNo), Color, design.Style,
                  InnerRect(x, y));
  if (const UIColorSet* colors = OverlayColors(*this, design.PressedColors, design.HoverColors, design.InactiveColors))
    ZEVUIDraw::Quad(GLayerNo, overlay_.no, *colors, 0, ScreenRect(x, y), {});
}

ZEVUI* ZEVUIButton::Clone(ZEVUI*) const {
  return new ZEVUIButton(GetRect(), ID, DesignNo, GLayerNo, TextGLayerNo, TextNo, Color);
}
