#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ZEVBase.h"
#include "engine/graphics/ZEVRect.h"
#include "platform/common/GfxTypes.h"

// A code page 932 font whose half-width cell is half its height.
class ZEVFont : public ZEVBase {
 public:
  ZEVFont(int32_t height, int32_t weight, const std::string& face);
  ~ZEVFont() override;

  int32_t GetHeight() const { return height_; }
  int32_t GetCharWidth() const;
  // Grows the rectangle so the text fits: one cell per byte, a new line at
  // every CR and every LF. Never shrinks it.
  int32_t CalcTextRect(ZEVRect& rect, const std::string& text) const;
  // Draws (or with the calculate flag measures) through the shared sprite;
  // with the outline flag over an outline in outlineColor.
  int32_t DrawText(const std::string& text, ZEVRect& rect, uint32_t format, uint32_t color,
                   uint32_t outlineColor = 0) const;

  void OnLostDevice();
  void OnResetDevice();

 private:
  plat::GfxFontId font_ = 0;
  int32_t height_;
  int32_t width_;
};
