#include "platform/common/GfxTextLayout.h"

#include <algorithm>

namespace plat {

namespace {

bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

constexpr int32_t kTabCells = 8;

}  // namespace

GfxTextLayout::GfxTextLayout(const std::string& text, const GfxRect& rect, uint32_t format, int32_t height)
    : height_(std::max(height, 0)), cell_(std::max(height, 0) / 2) {
  const int32_t width = rect.right - rect.left;
  const bool wraps = (format & kDtWordBreak) && !(format & kDtSingleLine) && cell_ > 0;
  BreakLines(text, format, wraps ? std::max(width / cell_, 1) : INT32_MAX);
  Place(rect, format);
}

// Splits into lines at CR, LF and CR LF (one break each) unless single line;
// with word break a line longer than the width breaks after its last space,
// or between two characters when it has none.
void GfxTextLayout::BreakLines(const std::string& text, uint32_t format, int32_t maxCells) {
  const bool single = format & kDtSingleLine;
  lines_.push_back({0, 0, 0});
  size_t lastSpace = SIZE_MAX;  // glyph index of the last space in the line
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t b = uint8_t(text[i]);
    if (!single && (b == '\r' || b == '\n')) {
      if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines_.push_back({glyphs_.size(), 0, 0});
      lastSpace = SIZE_MAX;
      continue;
    }
    Glyph g{b, 0, 0, 1};
    if (IsLeadByte(b) && i + 1 < text.size()) {
      g.code = uint16_t(b << 8 | uint8_t(text[++i]));
      g.cells = 2;
    } else if (b == '\t' && (format & kDtExpandTabs)) {
      const int32_t at = lines_.back().cells;
      g.code = ' ';
      g.cells = kTabCells - at % kTabCells;
    }
    Line* line = &lines_.back();
    if (line->count > 0 && line->cells + g.cells > maxCells) {
      if (g.code == ' ') {  // a space at the break is swallowed
        lines_.push_back({glyphs_.size(), 0, 0});
        lastSpace = SIZE_MAX;
        continue;
      }
      size_t breakAt = glyphs_.size();
      if (g.cells == 1 && lastSpace != SIZE_MAX) breakAt = lastSpace + 1;
      int32_t movedCells = 0;
      for (size_t k = breakAt; k < glyphs_.size(); ++k) movedCells += glyphs_[k].cells;
      line->count = breakAt - line->first;
      line->cells -= movedCells;
      lines_.push_back({breakAt, glyphs_.size() - breakAt, movedCells});
      line = &lines_.back();
      lastSpace = SIZE_MAX;
    }
    if (g.code == ' ') lastSpace = glyphs_.size();
    glyphs_.push_back(g);
    ++line->count;
    line->cells += g.cells;
  }
}

void GfxTextLayout::Place(const GfxRect& rect, uint32_t format) {
  int32_t widest = 0;
  for (const Line& line : lines_) widest = std::max(widest, line.cells * cell_);
  const int32_t blockH = int32_t(lines_.size()) * height_;
  int32_t top = rect.top;
  if (format & kDtBottom)
    top = rect.bottom - blockH;
  else if (format & kDtVCenter)
    top = rect.top + (rect.bottom - rect.top - blockH) / 2;
  int32_t minX = INT32_MAX;
  for (size_t n = 0; n < lines_.size(); ++n) {
    const Line& line = lines_[n];
    const int32_t w = line.cells * cell_;
    int32_t x = rect.left;
    if (format & kDtRight)
      x = rect.right - w;
    else if (format & kDtCenter)
      x = rect.left + (rect.right - rect.left - w) / 2;
    minX = std::min(minX, x);
    for (size_t k = line.first; k < line.first + line.count; ++k) {
      glyphs_[k].x = x;
      glyphs_[k].y = top + int32_t(n) * height_;
      x += glyphs_[k].cells * cell_;
    }
  }
  // Measuring keeps the rectangle's origin for left-aligned text, as the
  // engine's own measuring does.
  const int32_t left = (format & (kDtCenter | kDtRight)) ? minX : rect.left;
  bounds_ = {left, top, left + widest, top + blockH};
}

}  // namespace plat
