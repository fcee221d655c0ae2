#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/GfxTypes.h"

namespace plat {

// Lays a code page 932 text out on a fixed grid: one cell of height/2
// pixels per byte (two for a double-byte character), lines of the font's
// height. Drawing and measuring share it, so texts land where the engine's
// own measuring expects them.
class GfxTextLayout {
 public:
  struct Glyph {
    uint16_t code;  // the byte, or lead << 8 | trail
    int32_t x;      // top-left of its cell
    int32_t y;
    int32_t cells;  // 1 or 2
  };

  GfxTextLayout(const std::string& text, const GfxRect& rect, uint32_t format, int32_t height);

  const std::vector<Glyph>& Glyphs() const { return glyphs_; }
  // The rectangle the text covers (what measuring returns).
  const GfxRect& Bounds() const { return bounds_; }

 private:
  struct Line {
    size_t first;  // index into glyphs_
    size_t count;
    int32_t cells;
  };
  void BreakLines(const std::string& text, uint32_t format, int32_t maxCells);
  void Place(const GfxRect& rect, uint32_t format);

  int32_t height_;
  int32_t cell_;
  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
  GfxRect bounds_;
};

}  // namespace plat
