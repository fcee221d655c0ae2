/*
 * Draws a picture button with a colour overlay for its state and takes input only where an 8-bit
 * mask bitmap is not 0. OnResize scales the mask to the widget's size, so HitTest can look up the
 * pixel under the pointer directly.
 */
#include "engine/ui/ZEVUIBmpBtn.h"

#include <algorithm>

#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVBitmapIF_8.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/ZEVUIButton.h"
#include "engine/ui/ZEVUIDesignBmpBtn.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"

ZEVUIBmpBtn::ZEVUIBmpBtn(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo, uint32_t pictNo,
                         uint32_t bitmapNo, uint32_t overPictNo)
    : ZEVUIImage3D(rect, id, designNo, gLayerNo, pictNo), BitmapNo(bitmapNo), OverPictNo(overPictNo) {
  ZEVUIBmpBtn::OnResize();
}

ZEVUIBmpBtn::~ZEVUIBmpBtn() {
  // Design() needs the UI manager, which may already be gone when the widget is destroyed.
  if (overlay_.held && ZEVUIMng::Current()) Design().QuadPool.GiveBack(overlay_);
}

void ZEVUIBmpBtn::ReleaseBuffers() {
  ZEVUIImage3D::ReleaseBuffers();
  if (overlay_.held) Design().QuadPool.GiveBack(overlay_);
}

void ZEVUIBmpBtn::Draw(int32_t x, int32_t y) {
  const auto& design = ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignBmpBtn>(DesignNo);
  // Without an overlay quad nothing is drawn, not even the picture.
  if (!Design().QuadPool.Take(overlay_)) return;
  DrawPicture(x, y);
  const UIColorSet* colors =
      ZEVUIButton::OverlayColors(*this, design.PressedColors, design.HoverColors, design.InactiveColors);
  if (!colors) return;
  const ZEVRscPict& over = ZEVRscMng::GetInstance().GetPict(OverPictNo);
  ZEVUIDraw::Quad(GLayerNo, overlay_.no, *colors, over.TextureNo, ScreenRect(x, y), ZEVUIDraw::PictSource(over));
}

ZEVUI* ZEVUIBmpBtn::Clone(ZEVUI*) const {
  return new ZEVUIBmpBtn(GetRect(), ID, DesignNo, GLayerNo, PictNo, BitmapNo, OverPictNo);
}

// Null unless the bitmap has pixels, is 8 bits deep and is not empty; OnResize divides by its
// size.
ZEVBitmap* ZEVUIBmpBtn::Mask() const {
  ZEVBitmap* mask = ZEVRscMng::GetInstance().GetBitmap(BitmapNo);
  const bool usable = mask->HasBlock() && mask->GetBitCount() == 8 && mask->GetWidth() > 0 && mask->GetHeight() > 0;
  return usable ? mask : nullptr;
}

bool ZEVUIBmpBtn::HitTest(int32_t x, int32_t y) const {
  if (!ZEVUI::HitTest(x, y)) return false;
  ZEVBitmap* mask = Mask();
  if (!mask) return false;
  const ZEVBitmapIF_8 pixels(mask);
  const int32_t mx = x - left, my = y - top;
  // Contains is needed besides the rectangle test, because truncation in OnResize can leave the
  // mask a pixel smaller than the widget.
  return pixels.Contains(mx, my) && pixels.GetPixel(mx, my).index != 0;
}

void ZEVUIBmpBtn::OnResize() {
  ZEVBitmap* mask = Mask();
  if (!mask || Width() <= 0 || Height() <= 0) return;
  const float sx = float(Width()) / float(mask->GetWidth());
  const float sy = float(Height()) / float(mask->GetHeight());
  const auto newW = uint32_t(float(mask->GetWidth()) * sx);
  const auto newH = uint32_t(float(mask->GetHeight()) * sy);
  // The pixels are read from this copy, since the mask itself is reset and refilled in place.
  ZEVBitmap old(*mask);
  mask->Reset(newW, newH, old.GetBitCount());
  std::copy(old.GetPalette(), old.GetPalette() + old.GetPaletteBytes(), mask->GetPalette());
  const ZEVBitmapIF_8 from(&old);
  ZEVBitmapIF_8 to(mask);
  // Clamped: float rounding must not reach past the old edge.
  const auto source = [](int32_t p, float scale, int32_t size) {
    return std::min(int32_t((float(p) + 0.5f) / scale), size - 1);
  };
  for (int32_t py = 0; py < to.GetHeight(); ++py)
    for (int32_t px = 0; px < to.GetWidth(); ++px)
      to.SetPixel(px, py, from.GetPixel(source(px, sx, from.GetWidth()), source(py, sy, from.GetHeight())));
}
