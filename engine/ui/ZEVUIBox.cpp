/*
 * Fills the widget's rectangle with a four-corner colour blend through a buffer borrowed from the
 * design's pool. Draw takes the buffer and queues it; Update, OnSetup, OnClose or the destructor
 * returns it.
 */
#include "engine/ui/ZEVUIBox.h"

#include "engine/ui/ZEVUIDesignBox.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"

namespace {
ZEVUIVertexPool& Pool(uint32_t designNo) { return ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignBox>(designNo).QuadPool; }
}  // namespace

ZEVUIBox::~ZEVUIBox() {
  // Without a current manager there is no design to look up.
  if (ZEVUIMng::Current()) ReleaseBuffer();
}

void ZEVUIBox::ReleaseBuffer() {
  if (quad_.held) Pool(DesignNo).GiveBack(quad_);
}

void ZEVUIBox::Update() {
  ZEVUI::Update();
  ReleaseBuffer();
}

void ZEVUIBox::OnSetup() { ReleaseBuffer(); }
void ZEVUIBox::OnClose() { ReleaseBuffer(); }

void ZEVUIBox::Draw(int32_t x, int32_t y) {
  if (!Pool(DesignNo).Take(quad_)) return;
  ZEVUIDraw::Quad(GLayerNo, quad_.no, Colors, 0, ScreenRect(x, y), {});
}

ZEVUI* ZEVUIBox::Clone(ZEVUI*) const { return new ZEVUIBox(GetRect(), ID, DesignNo, GLayerNo, Colors); }
