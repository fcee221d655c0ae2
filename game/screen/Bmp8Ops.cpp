/*
 * Works on 8-bit pixels in place, apart from a bounds scan that only reads and a rectangle copy
 * between two views. The passes over a whole image go through Rows, which turns a top-first y into
 * a pointer into the bitmap, while the copy uses the view's own pixel calls. Pixel values carry
 * the meaning between steps: the rim pass looks for 255, so an outline must already stand in the
 * image under that value.
 */
#include "game/screen/Bmp8Ops.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVBitmapIF_8.h"

namespace {

constexpr uint8_t kOutline = 255;
constexpr int32_t kGlowSteps = 8;
constexpr int32_t kGlowDirections = 16;

// Rows of the view's bitmap, top first, for the passes that visit every
// pixel (the view checks each access; these stay inside the size).
class Rows {
 public:
  explicit Rows(const ZEVBitmapIF_8& view)
      : bitmap_(*view.GetBitmap()), width_(view.GetWidth()), height_(view.GetHeight()) {}
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The bitmap's rows lie bottom first, so y is flipped: with a height of 10, y = 0 is stored row
  // 9. y must lie in 0 to height - 1.
  uint8_t* Row(int32_t y) const { return bitmap_.GetPixels() + size_t(height_ - 1 - y) * bitmap_.GetRowStride(); }

 private:
  ZEVBitmap& bitmap_;
  int32_t width_;
  int32_t height_;
};

// The ray offsets of the shaded rim: direction n turned by n x 360 / 16
// whole degrees, in single precision, each step truncated toward zero.
struct RayTable {
  std::array<std::array<int32_t, kGlowSteps + 1>, kGlowDirections> dx{}, dy{};
  RayTable() {
    for (int32_t n = 0; n < kGlowDirections; ++n) {
      const float theta = float(n * 360 / kGlowDirections) * 0.0174532924f;
      const float cx = std::cos(theta), cy = std::sin(theta);
      for (int32_t d = 1; d <= kGlowSteps; ++d) {
        // Truncation shortens slanted rays: at 45 degrees step 1 gives (0, 0), the pixel itself,
        // and step 2 gives (1, 1), so a diagonal neighbour counts as distance 2.
        dx[size_t(n)][size_t(d)] = int32_t(cx * float(d));
        dy[size_t(n)][size_t(d)] = int32_t(cy * float(d));
      }
    }
  }
};

template <class Change>
void ForEachPixel(ZEVBitmapIF_8& view, Change change) {
  const Rows rows(view);
  for (int32_t y = 0; y < rows.Height(); ++y) {
    uint8_t* row = rows.Row(y);
    for (int32_t x = 0; x < rows.Width(); ++x) row[x] = change(row[x]);
  }
}

}  // namespace

bool Bmp8GetBounds(const ZEVBitmapIF_8& view, uint8_t value, ZEVRect& rect) {
  const Rows rows(view);
  // Starts inside out so that the first hit sets all four sides: a lone pixel at (3, 5) gives 3,
  // 5, 4, 6. Without a hit it stays inverted, so use it only when the result is true.
  rect = {rows.Width(), rows.Height(), 0, 0};
  bool found = false;
  for (int32_t y = 0; y < rows.Height(); ++y) {
    const uint8_t* row = rows.Row(y);
    for (int32_t x = 0; x < rows.Width(); ++x) {
      if (row[x] != value) continue;
      found = true;
      rect.left = std::min(rect.left, x);
      rect.top = std::min(rect.top, y);
      rect.right = std::max(rect.right, x + 1);
      rect.bottom = std::max(rect.bottom, y + 1);
    }
  }
  return found;
}

void Bmp8CopyRect(ZEVBitmapIF_8& destination, const ZEVBitmapIF_8& source, const ZEVRect& rect) {
  for (int32_t y = rect.top; y < rect.bottom; ++y)
    for (int32_t x = rect.left; x < rect.right; ++x)
      destination.SetPixel(x - rect.left, y - rect.top, source.GetPixel(x, y));
}

void Bmp8ReplaceOthers(ZEVBitmapIF_8& view, uint8_t keep, uint8_t other) {
  ForEachPixel(view, [&](uint8_t p) { return p == keep ? p : other; });
}

void Bmp8Replace(ZEVBitmapIF_8& view, uint8_t from, uint8_t to) {
  ForEachPixel(view, [&](uint8_t p) { return p == from ? to : p; });
}

void Bmp8MarkBorder(ZEVBitmapIF_8& view, uint8_t outside, uint8_t mark) {
  static constexpr int32_t kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  const Rows rows(view);
  const int32_t w = rows.Width(), h = rows.Height();
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint8_t& p = rows.Row(y)[x];
      for (const auto& [dx, dy] : kNeighbours) {
        const int32_t nx = x + dx, ny = y + dy;
        const bool inRange = nx >= 0 && nx < w - 1 && ny >= 0 && ny < h - 1;
        // Neighbours already marked do not count; otherwise marks made earlier in this pass would
        // spread across the outside pixels that follow.
        const bool decides =
            inRange ? p == outside && rows.Row(ny)[nx] != outside && rows.Row(ny)[nx] != mark : p != outside;
        if (decides) {
          p = mark;
          break;
        }
      }
    }
  }
}

void Bmp8Glow(ZEVBitmapIF_8& view) {
  static const RayTable rays;
  const Rows rows(view);
  const int32_t w = rows.Width(), h = rows.Height();
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint8_t& p = rows.Row(y)[x];
      if (p == 0 || p == kOutline) continue;
      int32_t reach = kGlowSteps;
      bool found = false;
      for (int32_t n = 0; n < kGlowDirections; ++n) {
        // reach shrinks to the step of each hit, so later directions search no farther than the
        // best one so far and the nearest step wins.
        for (int32_t d = 1; d <= reach; ++d) {
          const int32_t sx = x + rays.dx[size_t(n)][size_t(d)], sy = y + rays.dy[size_t(n)][size_t(d)];
          if (sx < 0 || sx >= w - 1 || sy < 0 || sy >= h - 1) continue;
          if (rows.Row(sy)[sx] == kOutline) {
            found = true;
            reach = d;
            break;
          }
        }
      }
      // Step 1 gives 120 and step 8 gives 8, never 255, so a pixel shaded here is not taken for
      // outline by the ones after it.
      if (found) p = uint8_t(136 - 16 * reach);
    }
  }
}

uint8_t ChipPaletteValue(uint32_t k) {
  // Entry 0 stands apart because k - 1 would wrap. For k = 1 the sum is 239 + 16 = 255, for k =
  // 255 it is 240 / 256 + 16 = 16.
  if (k == 0) return 0;
  return uint8_t(std::min<uint32_t>(255, (61200 - 240 * (k - 1)) / 256 + 16));
}
