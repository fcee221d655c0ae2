/*
 * Stretches a picture over the widget through a borrowed quad buffer. Draw goes through
 * DrawPicture, whose result tells a derived class whether the picture was queued; Update, OnSetup
 * and OnClose return the buffers through ReleaseBuffers.
 */
#include "engine/ui/ZEVUIImage3D.h"

#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/UIColorSet.h"
#include "engine/ui/ZEVUIDesignImage3D.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"

ZEVUIImage3D::~ZEVUIImage3D() {
  // Returns only image_: a derived class must return its own buffers in its own destructor.
  if (image_.held && ZEVUIMng::Current()) Design().QuadPool.GiveBack(image_);
}

ZEVUIDesignImage3D& ZEVUIImage3D::Design() const {
  return ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignImage3D>(DesignNo);
}

void ZEVUIImage3D::ReleaseBuffers() {
  if (image_.held) Design().QuadPool.GiveBack(image_);
}

void ZEVUIImage3D::Update() {
  ZEVUI::Update();
  ReleaseBuffers();
}

void ZEVUIImage3D::OnSetup() { ReleaseBuffers(); }
void ZEVUIImage3D::OnClose() { ReleaseBuffers(); }

bool ZEVUIImage3D::DrawPicture(int32_t x, int32_t y) {
  if (!Design().QuadPool.Take(image_)) return false;
  const ZEVRscPict& pict = ZEVRscMng::GetInstance().GetPict(PictNo);
  const uint32_t c = pict.Color;
  // The same colour at each corner tints the picture evenly.
  ZEVUIDraw::Quad(GLayerNo, image_.no, UIColorSet{{c, c, c, c}}, pict.TextureNo, ScreenRect(x, y),
                  ZEVUIDraw::PictSource(pict));
  return true;
}

void ZEVUIImage3D::Draw(int32_t x, int32_t y) { DrawPicture(x, y); }

ZEVUI* ZEVUIImage3D::Clone(ZEVUI*) const { return new ZEVUIImage3D(GetRect(), ID, DesignNo, GLayerNo, PictNo); }
