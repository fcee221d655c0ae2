/*
 * Wraps one device font: creating it, measuring and drawing text, and passing on device loss and
 * reset. Creation and drawing go through the current ZEVGraphic, so its device has to be there
 * before a font is made.
 */
#include "engine/graphics/ZEVFont.h"

#include <algorithm>

#include "engine/core/ZEVException.h"
#include "engine/graphics/ZEVGraphic.h"

ZEVFont::ZEVFont(int32_t height, int32_t weight, const std::string& face) : height_(height), width_(height / 2) {
  ZEVGraphic& graphic = ZEVGraphic::GetInstance();
  const uint32_t hr = graphic.GetDevice().CreateFont(height, weight, face, font_);
  if (hr != plat::kGfxOk) {
    // Stored before the throw, because the message reads the code back through GetLastFailure.
    graphic.StoreFailure(hr);
    ZEV_THROW(kExcCreateFailed, "フォントの生成に失敗(err=%08X)", graphic.GetLastFailure());
  }
}

ZEVFont::~ZEVFont() {
  // Current() instead of GetInstance(), so that deleting a font cannot build a new graphics
  // object.
  if (ZEVGraphic* graphic = ZEVGraphic::Current()) graphic->GetDevice().ReleaseFont(font_);
}

int32_t ZEVFont::GetCharWidth() const { return width_ != 0 ? width_ : height_ / 2; }

// Height 16, an empty rectangle at 0,0 and "AB\nC" give right 16 (two cells of 8) and bottom 32
// (two lines). A double-byte character counts as two cells.
int32_t ZEVFont::CalcTextRect(ZEVRect& rect, const std::string& text) const {
  const int32_t cell = GetCharWidth();
  const int32_t line = height_;
  int32_t x = rect.left;
  int32_t y = rect.top + line;
  for (char c : text) {
    if (c == '\0') break;
    if (c == '\r' || c == '\n') {
      y += line;
      rect.bottom = std::max(rect.bottom, y);
      x = rect.left;
    } else {
      x += cell;
      rect.right = std::max(rect.right, x);
    }
  }
  rect.bottom = std::max(rect.bottom, y);
  rect.right = std::max(rect.right, x);
  return 1;
}

int32_t ZEVFont::DrawText(const std::string& text, ZEVRect& rect, uint32_t format, uint32_t color,
                          uint32_t outlineColor) const {
  return ZEVGraphic::GetInstance().GetDevice().DrawText(font_, text, rect, format, color, outlineColor);
}

void ZEVFont::OnLostDevice() { ZEVGraphic::GetInstance().GetDevice().Notify(plat::GfxObject::Font, font_, true); }

void ZEVFont::OnResetDevice() { ZEVGraphic::GetInstance().GetDevice().Notify(plat::GfxObject::Font, font_, false); }
