/*
 * Turns a list of seed points into a byte raster of area IDs, with 0 for sea, and derives
 * everything else from that raster. The constructor runs the whole chain: rasterize, check that
 * areas are in one piece, find neighbours, place markers. The order matters, because rasterizing
 * fills the bounding boxes that the later steps search, and it rejects areas without land. Faults
 * are thrown as exceptions, so a constructed map has passed the checks. SaveBmp then writes the
 * same bytes out as palette indices.
 */
#include "WorldMap.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <set>
#include <stdexcept>

namespace {
// Appends the low byte first by shifting, so the file layout does not depend on the host's byte
// order.
void Put16(std::string& b, uint32_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
}  // namespace

WorldMap::WorldMap(int width, int height, double cx, double cy, double rx, double ry, double warp,
                   std::vector<Seed> seeds)
    : width_(width), height_(height), warp_(warp), seeds_(std::move(seeds)) {
  int maxId = 0;
  for (auto& s : seeds_) {
    // An ID is stored as one raster byte and 0 marks sea, which leaves 1 to 255.
    if (s.id < 1 || s.id > 255) throw std::runtime_error("map: area ID out of 1..255");
    maxId = std::max(maxId, s.id);
  }
  // Indexed directly by ID, so gaps are allowed: seeds 1 and 5 give six slots, and slots 2 to 4
  // keep empty default areas.
  areas_.resize(maxId + 1);
  Rasterize(cx, cy, rx, ry);
  CheckPieces();
  FindLinks();
  PlaceMarks();
}

// A smooth displacement of the map plane, mirror-symmetric about the
// vertical centre line so that mirrored seeds give mirrored areas. Being a
// one-to-one bend of the plane, it keeps every convex cell one piece while
// borders and coast lose their straight lines.
std::pair<double, double> WorldMap::Warp(double px, double py) const {
  // u is measured from the centre line. The terms of dx are odd in u and those of dy are even, so
  // pixels at u and -u move by opposite dx and equal dy. Changing a sin of u to a cos would break
  // the symmetry. The amplitudes add up to 1.8, so a shift stays within 1.8 times warp_ on either
  // axis.
  double u = px - width_ / 2.0, y = py;
  double dx = std::sin(0.029 * u) * std::cos(0.031 * y + 1.1) + 0.5 * std::sin(0.071 * u) * std::cos(0.053 * y + 0.3) +
              0.3 * std::sin(0.13 * u) * std::sin(0.11 * y + 2.0);
  double dy = std::cos(0.033 * u) * std::sin(0.027 * y + 0.5) + 0.5 * std::cos(0.063 * u) * std::sin(0.071 * y + 1.7) +
              0.3 * std::cos(0.12 * u) * std::cos(0.13 * y + 0.9);
  return {px + warp_ * dx, py + warp_ * dy};
}

void WorldMap::Rasterize(double cx, double cy, double rx, double ry) {
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // The pixel centre is bent and then compared with unbent seeds and an unbent ellipse; this
      // is what curves both the borders and the coast.
      auto [px, py] = Warp(x + 0.5, y + 0.5);
      double e = ((px - cx) / rx) * ((px - cx) / rx) + ((py - cy) / ry) * ((py - cy) / ry);
      if (e > 1.0) continue;
      double best = 1e18;
      int id = 0;
      for (auto& s : seeds_) {
        double d = (s.x + 0.5 - px) * (s.x + 0.5 - px) + (s.y + 0.5 - py) * (s.y + 0.5 - py);
        // The strict comparison gives a tie to the seed listed first, so seed order can decide
        // border pixels.
        if (d < best) best = d, id = s.id;
      }
      pixels_[static_cast<size_t>(y) * width_ + x] = static_cast<uint8_t>(id);
    }
  }
  // The box starts inverted (left and top at the far edge, right and bottom at 0) so that the
  // first pixel sets all four sides. A right of 0 afterwards means no pixel was found, since a
  // pixel sets it to at least 1.
  for (auto& s : seeds_) areas_[s.id] = Area{{}, width_, height_, 0, 0, {}};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (uint8_t v = At(x, y)) {
        Area& a = areas_[v];
        a.left = std::min(a.left, x), a.top = std::min(a.top, y);
        a.right = std::max(a.right, x + 1), a.bottom = std::max(a.bottom, y + 1);
      }
  for (auto& s : seeds_)
    if (areas_[s.id].right == 0) throw std::runtime_error("map: area " + std::to_string(s.id) + " has no land");
}

// Floods from the first pixel found of an area, through side neighbours of the same ID. Land that
// no flood reached belongs to a second piece. Pixels touching only at a corner do not count as
// joined.
void WorldMap::CheckPieces() const {
  std::vector<uint8_t> seen(pixels_.size(), 0);
  for (auto& s : seeds_) {
    const Area& a = areas_[s.id];
    std::deque<std::pair<int, int>> todo;
    for (int y = a.top; y < a.bottom && todo.empty(); ++y)
      for (int x = a.left; x < a.right && todo.empty(); ++x)
        if (At(x, y) == s.id) todo.push_back({x, y}), seen[static_cast<size_t>(y) * width_ + x] = 1;
    while (!todo.empty()) {
      auto [x, y] = todo.front();
      todo.pop_front();
      const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
        size_t i = static_cast<size_t>(ny) * width_ + nx;
        if (!seen[i] && pixels_[i] == s.id) seen[i] = 1, todo.push_back({nx, ny});
      }
    }
  }
  for (size_t i = 0; i < pixels_.size(); ++i)
    if (pixels_[i] && !seen[i])
      throw std::runtime_error("map: area " + std::to_string(pixels_[i]) + " falls into pieces");
}

// Looks only right and down from a pixel but records the link in both directions, so a touching
// pair is met once and links stay symmetric. The sets drop repeats and leave the IDs ascending.
// Sea and corner contact make no link, so a map of a single area is refused.
void WorldMap::FindLinks() {
  std::vector<std::set<long>> links(areas_.size());
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      uint8_t a = At(x, y);
      if (!a) continue;
      if (x + 1 < width_ && At(x + 1, y) && At(x + 1, y) != a)
        links[a].insert(At(x + 1, y)), links[At(x + 1, y)].insert(a);
      if (y + 1 < height_ && At(x, y + 1) && At(x, y + 1) != a)
        links[a].insert(At(x, y + 1)), links[At(x, y + 1)].insert(a);
    }
  for (auto& s : seeds_) {
    areas_[s.id].links.assign(links[s.id].begin(), links[s.id].end());
    if (areas_[s.id].links.empty())
      throw std::runtime_error("map: area " + std::to_string(s.id) + " touches no other area");
  }
}

void WorldMap::PlaceMarks() {
  // Distance (in 4-steps) of every land pixel to the nearest pixel of
  // another value or the image edge.
  std::vector<int> depth(pixels_.size(), 0);
  std::deque<std::pair<int, int>> todo;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      uint8_t v = At(x, y);
      // The border tests come first so that the short-circuit keeps At from being asked for a
      // neighbour outside the image.
      bool edge = x == 0 || y == 0 || x == width_ - 1 || y == height_ - 1 || At(x - 1, y) != v || At(x + 1, y) != v ||
                  At(x, y - 1) != v || At(x, y + 1) != v;
      if (v && edge) depth[static_cast<size_t>(y) * width_ + x] = 1, todo.push_back({x, y});
    }
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop_front();
    int d = depth[static_cast<size_t>(y) * width_ + x];
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      int nx = x + dx[k], ny = y + dy[k];
      if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
      size_t i = static_cast<size_t>(ny) * width_ + nx;
      // The queue hands out pixels in rising depth, so the first value written is the shortest
      // distance and needs no later correction. Zero doubles as the mark for unvisited.
      if (pixels_[i] == At(x, y) && depth[i] == 0) depth[i] = d + 1, todo.push_back({nx, ny});
    }
  }
  // Wanted places around the deepest point: label above, the two sides'
  // markers left and right, monster and treasure below.
  const int want[5][2] = {{0, -9}, {-9, 2}, {9, 2}, {-7, 12}, {7, 12}};
  for (auto& s : seeds_) {
    Area& a = areas_[s.id];
    int px = s.x, py = s.y, best = -1;
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x) {
        int d = At(x, y) == s.id ? depth[static_cast<size_t>(y) * width_ + x] : -1;
        // Starting from -1, the value also given to foreign pixels, lets only the area's own
        // pixels win; equal depths keep the topmost, then leftmost.
        if (d > best) best = d, px = x, py = y;
      }
    for (int k = 0; k < 5; ++k) {
      int qx = px, qy = py;
      // Pulls the marker from its wanted place towards the deepest point in tenths until it lies
      // in the area at depth 3 or more, two pixels in from the edge pixels. The division truncates
      // towards zero: -9 at step 5 gives -4. If no step fits, the deepest point itself is used, so
      // markers of a tiny area may coincide.
      for (int step = 10; step > 0; --step) {
        int tx = px + want[k][0] * step / 10, ty = py + want[k][1] * step / 10;
        if (tx >= 0 && ty >= 0 && tx < width_ && ty < height_ && At(tx, ty) == s.id &&
            depth[static_cast<size_t>(ty) * width_ + tx] >= 3) {
          qx = tx, qy = ty;
          break;
        }
      }
      // Doubling matches the 2x drawing, and the 1 makes the value survive the halving in SourceX.
      // With left 10, right 31 and qx 15 the offset is 2 * 5 + 1 - 21 = -10, and SourceX returns
      // 10 + (21 - 10) / 2 = 15.
      a.offsets[2 * k] = 2 * (qx - a.left) + 1 - (a.right - a.left);
      a.offsets[2 * k + 1] = 2 * (qy - a.top) + 1 - (a.bottom - a.top);
      if (SourceX(a, a.offsets[2 * k]) != qx || SourceY(a, a.offsets[2 * k + 1]) != qy)
        throw std::logic_error("map: offset does not map back");
    }
  }
}

void WorldMap::SaveBmp(const std::string& path) const {
  // BMP rows are padded to a multiple of four bytes: a width of 630 gives a stride of 632.
  const uint32_t stride = (static_cast<uint32_t>(width_) + 3) & ~3u;
  const uint32_t paletteSize = 256 * 4, headers = 14 + 40;
  std::string b;
  b += "BM";
  Put32(b, headers + paletteSize + stride * height_);
  Put32(b, 0);
  Put32(b, headers + paletteSize);
  Put32(b, 40);
  Put32(b, width_);
  // A positive height declares the rows bottom-up, which is why the pixel loop below runs from the
  // last row to the first.
  Put32(b, height_);
  Put16(b, 1);
  Put16(b, 8);
  Put32(b, 0);
  Put32(b, stride * height_);
  Put32(b, 0), Put32(b, 0), Put32(b, 0), Put32(b, 0);
  std::vector<uint32_t> palette(256, 0);
  palette[0] = 0x203860;  // sea
  for (auto& s : seeds_) palette[s.id] = s.color & 0xFFFFFF;
  for (uint32_t c : palette) Put32(b, c);  // blue, green, red, 0 in file order
  for (int y = height_ - 1; y >= 0; --y) {
    b.append(reinterpret_cast<const char*>(&pixels_[static_cast<size_t>(y) * width_]), width_);
    b.append(stride - width_, '\0');
  }
  std::ofstream out(path, std::ios::binary);
  out << b;
  if (!out) throw std::runtime_error(path + ": cannot write");
}
