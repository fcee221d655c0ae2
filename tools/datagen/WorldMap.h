#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The world's map: every area is the land nearest to its seed point (a
// Voronoi cell clipped to an elliptic continent, so each cell is convex and
// hence one piece), seen through a smooth bend of the plane. From the raster come the links (areas whose pixels touch
// side by side) and the places of the label, party markers and icons.
class WorldMap {
 public:
  struct Seed {
    int id = 0;
    int x = 0, y = 0;
    uint32_t color = 0;
  };
  struct Area {
    std::vector<long> links;
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    // label, side-1 marker, side-2 marker, monster, treasure: x then y,
    // in screen pixels relative to the centre of the chip (drawn at 2x)
    std::array<long, 10> offsets{};
  };

  // warp: how far (in pixels) the plane is bent to make borders irregular.
  WorldMap(int width, int height, double cx, double cy, double rx, double ry, double warp, std::vector<Seed> seeds);

  const Area& Get(int id) const { return areas_.at(id); }
  void SaveBmp(const std::string& path) const;

  // Where a marker drawn with the given offset lands, in source pixels.
  static int SourceX(const Area& a, long ofs) { return a.left + ((a.right - a.left) + ofs) / 2; }
  static int SourceY(const Area& a, long ofs) { return a.top + ((a.bottom - a.top) + ofs) / 2; }

 private:
  std::pair<double, double> Warp(double px, double py) const;
  void Rasterize(double cx, double cy, double rx, double ry);
  void FindLinks();
  void CheckPieces() const;
  void PlaceMarks();
  uint8_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  int width_, height_;
  double warp_;
  std::vector<Seed> seeds_;
  std::vector<uint8_t> pixels_;  // top row first
  std::vector<Area> areas_;      // indexed by area ID, 0 unused
};
