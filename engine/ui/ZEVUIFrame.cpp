/*
 * Stretches a bordered picture over the widget through a vertex buffer borrowed from the design's
 * pool. Draw takes, fills and queues the buffer; Update, OnSetup and OnClose return it through the
 * virtual ReleaseBuffers, so a derived widget returns its own buffers at the same moments.
 */
#include "engine/ui/ZEVUIFrame.h"

#include "engine/graphics/ZEVGLayerItem3DSprite.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVVertexIF.h"
#include "engine/graphics/ZEVVertexPLT.h"
#include "engine/ui/ZEVUIDesignFrame.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"

ZEVUIFrame::~ZEVUIFrame() {
  // A derived override can no longer run here, so each class returns its own buffer in its own
  // destructor.
  if (frame_.held && ZEVUIMng::Current()) FrameDesign().FramePool.GiveBack(frame_);
}

ZEVUIDesignFrame& ZEVUIFrame::FrameDesign() const {
  return ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignFrame>(DesignNo);
}

void ZEVUIFrame::ReleaseBuffers() {
  if (frame_.held) FrameDesign().FramePool.GiveBack(frame_);
}

void ZEVUIFrame::Update() {
  ZEVUI::Update();
  ReleaseBuffers();
}

void ZEVUIFrame::OnSetup() { ReleaseBuffers(); }
void ZEVUIFrame::OnClose() { ReleaseBuffers(); }

void ZEVUIFrame::Draw(int32_t x, int32_t y) {
  ZEVUIDesignFrame& design = FrameDesign();
  if (!design.FramePool.Take(frame_)) return;
  const ZEVRscPict& pict = ZEVRscMng::GetInstance().GetPict(design.PictNo);
  ZEVVertexIF<ZEVVertexPLT>().SetFrame(pict.Color, ZEVUIDraw::PictSource(pict), frame_.no, pict.TextureNo,
                                       design.FrameW, design.FrameH, ScreenRect(x, y));
  ZEVGraphic::GetInstance().AddLayerItem(GLayerNo, new ZEVGLayerItem3DSprite(frame_.no, pict.TextureNo));
}

ZEVUI* ZEVUIFrame::Clone(ZEVUI*) const { return new ZEVUIFrame(GetRect(), ID, DesignNo, GLayerNo); }

void ZEVUIFrame::GetClientRect(ZEVRect& rect) const {
  const ZEVUIDesignFrame& design = FrameDesign();
  // Still in the parent's coordinates: a widget from 0, 0 to 100, 40 with borders of 8 and 6 gives
  // 8, 6, 92, 34.
  rect = {left + design.FrameW, top + design.FrameH, right - design.FrameW, bottom - design.FrameH};
}

ZEVRect ZEVUIFrame::InnerRect(int32_t x, int32_t y) const {
  ZEVRect r;
  GetClientRect(r);
  return {r.left + x, r.top + y, r.right + x, r.bottom + y};
}
