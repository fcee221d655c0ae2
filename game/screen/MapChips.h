#pragma once
// The area chips of the main screen's map: every chip value (1 to 47) of the
// source map (resource bitmap 1, 8 bits a pixel) cut into an image of its
// own with an outline and a shaded rim. Chip i, the i-th value present, is
// resource bitmap 3 + i and the file "DATA\tmp\MapBmp_NN.bmp"; the files and
// their rectangles are the cache "DATA\tmp\mapbmp.zdb", which also holds the
// chip count and the source map's size. The cache serves only as a whole:
// when any chip's file or records are missing or older than the source, or
// the count or size differ, every chip is built again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/ZEVRect.h"

class ZEVBitmap;

class MapChips {
 public:
  static constexpr uint32_t kSourceBitmap = 1;
  static constexpr uint32_t kFirstChipBitmap = 3;
  static constexpr int32_t kMaxValue = 47;
  static constexpr const char* kCacheFile = "DATA\\tmp\\mapbmp.zdb";

  struct Chip {
    uint8_t value = 0;
    ZEVRect rect{};  // in source pixels
  };

  // Takes the chips from the cache or builds them all (and writes the
  // cache). -6 when the source map or a cached chip file is not an 8-bit
  // bitmap; -4 when a chip file cannot be read or written.
  MapChips();

  const std::vector<Chip>& Chips() const { return chips_; }
  int32_t SourceWidth() const { return sourceWidth_; }
  int32_t SourceHeight() const { return sourceHeight_; }
  bool FromCache() const { return fromCache_; }

  static std::string ChipPath(size_t index);

 private:
  bool ReadCache();
  void Build();
  void WriteCache() const;

  ZEVBitmap& source_;
  int32_t sourceWidth_ = 0;
  int32_t sourceHeight_ = 0;
  // The chip values present in the source map, ascending.
  std::vector<uint8_t> values_;
  std::vector<Chip> chips_;
  bool fromCache_ = false;
};
