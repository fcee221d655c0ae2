/*
 * Cuts the source map into one outlined and shaded image per pixel value, or loads the images made
 * earlier. The constructor first collects the values present, because both the cache check and the
 * chip numbers rest on that list. It then tries ReadCache, and when that returns false runs Build,
 * followed by WriteCache. The cache passes through a temporary tree of the record database, which
 * is read or dumped as text and then deleted.
 */
#include "game/screen/MapChips.h"

#include <optional>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVBitmapIF_8.h"
#include "engine/graphics/ZEVRscMng.h"
#include "game/screen/Bmp8Ops.h"
#include "platform/common/Files.h"

namespace {

// The cache is read and written under a name of its own, so nothing in it
// can reach the game's records.
constexpr const char* kWorkRoot = "mapchipdb";
// Lies below kWorkRoot, so deleting that root removes these records too.
constexpr const char* kCacheTree = "mapchipdb.cache";
// Cannot be mistaken for chip or ground when it is drawn, as the image then holds just 0 and 1.
constexpr uint8_t kOutline = 255;

// Numbered by position, not by pixel value: with 3, 7 and 9 present, value 7 is index 1 and gets
// MapBmp_01.bmp.
std::string ChipName(size_t index) { return StrFormat("MapBmp_%02d.bmp", index); }
std::string ChipRecord(size_t index, const char* key) {
  return StrFormat("%s.%s.%s", kCacheTree, ChipName(index), key);
}
std::string TreeRecord(const char* key) { return StrFormat("%s.%s", kCacheTree, key); }

// A file whose time cannot be read counts as 0. For the source this means that no chip file is
// older than it.
uint64_t FileTime(const std::string& path) { return uint64_t(plat::FileMTime(path).value_or(0)); }

// A missing record gives an empty optional, which compares unequal to a number, so ReadCache needs
// no separate test for it.
std::optional<int32_t> CachedNumber(const std::string& name) {
  const auto* record = ZEVDBMng::GetInstance().FindRecordAs<ZEVDBRecordNumber>(name, false);
  if (!record) return std::nullopt;
  return record->value;
}

void RequireEightBits(const ZEVBitmap& bitmap, const std::string& file) {
  if (bitmap.GetBitCount() != 8)
    ZEV_THROW(kExcMalformed, "8ビットのマップビットマップではない(fname=%s)", file.c_str());
}

void SetChipPalette(ZEVBitmap& chip) {
  uint8_t* palette = chip.GetPalette();
  for (uint32_t k = 0; k < 256; ++k)
    for (uint32_t byte = 0; byte < 4; ++byte) palette[k * 4 + byte] = ChipPaletteValue(k);
}

}  // namespace

std::string MapChips::ChipPath(size_t index) { return "DATA\\tmp\\" + ChipName(index); }

MapChips::MapChips() : source_(*ZEVRscMng::GetInstance().GetBitmap(kSourceBitmap)) {
  RequireEightBits(source_, source_.GetFileName());
  const ZEVBitmapIF_8 view(&source_);
  sourceWidth_ = view.GetWidth();
  sourceHeight_ = view.GetHeight();
  // One slot more than kMaxValue, so a pixel value is its own index; slot 0 stays unused.
  bool present[kMaxValue + 1] = {};
  for (int32_t y = 0; y < sourceHeight_; ++y)
    for (int32_t x = 0; x < sourceWidth_; ++x) {
      const uint8_t c = view.GetPixel(x, y).index;
      // Value 0 and values above 47 make no chip.
      if (c >= 1 && c <= kMaxValue) present[c] = true;
    }
  for (int32_t c = 1; c <= kMaxValue; ++c)
    if (present[c]) values_.push_back(uint8_t(c));
  fromCache_ = ReadCache();
  if (fromCache_) return;
  Build();
  WriteCache();
}

bool MapChips::ReadCache() {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // Removes what an earlier run may have left, so that old records cannot mix with the parsed
  // ones.
  db.DeleteTreeIfThere(kWorkRoot);
  if (!plat::FileExists(kCacheFile)) return false;
  ZEVDBParseLimits limits;
  // Matches the last part of kCacheTree, the tree that WriteCache dumps.
  limits.topName = "cache";
  ZEVDBParseError error;
  if (!db.ParseOuterFile(kCacheFile, kWorkRoot, limits, &error)) {
    ZEV_LOG(LOG_ERROR_L, "マップチップのキャッシュを読めない(fname=%s, line=%d)", error.file.c_str(), error.line);
    return false;
  }
  const uint64_t sourceTime = FileTime(source_.GetFileName());
  bool usable = CachedNumber(TreeRecord("count")) == int32_t(values_.size()) &&
                CachedNumber(TreeRecord("width")) == sourceWidth_ &&
                CachedNumber(TreeRecord("height")) == sourceHeight_;
  // Collected apart from chips_, which must still be empty when the cache proves unusable, because
  // Build appends to it.
  std::vector<Chip> chips;
  for (size_t i = 0; usable && i < values_.size(); ++i) {
    const std::optional<int32_t> left = CachedNumber(ChipRecord(i, "left")), top = CachedNumber(ChipRecord(i, "top")),
                                 right = CachedNumber(ChipRecord(i, "right")),
                                 bottom = CachedNumber(ChipRecord(i, "bottom"));
    const bool named = db.FindRecordAs<ZEVDBRecordString>(ChipRecord(i, "tmpname"), false) != nullptr;
    const std::optional<int64_t> chipTime = plat::FileMTime(ChipPath(i));
    // Equal times count as fresh; a chip file is refused only if it is older than the source.
    usable = named && left && top && right && bottom && chipTime && uint64_t(*chipTime) >= sourceTime;
    if (usable) chips.push_back({values_[i], {*left, *top, *right, *bottom}});
  }
  // The numbers have been copied by now, so the tree can go whether or not the cache is usable.
  db.DeleteTreeIfThere(kWorkRoot);
  if (!usable) return false;
  // The images are loaded once the whole cache has passed, not while it is still being checked.
  for (size_t i = 0; i < chips.size(); ++i) {
    ZEVBitmap& chip = *ZEVRscMng::GetInstance().GetBitmap(kFirstChipBitmap + uint32_t(i));
    chip.Load(ChipPath(i));
    RequireEightBits(chip, ChipPath(i));
  }
  chips_ = std::move(chips);
  return true;
}

void MapChips::Build() {
  const ZEVBitmapIF_8 source(&source_);
  for (size_t i = 0; i < values_.size(); ++i) {
    Chip chip{values_[i], {}};
    Bmp8GetBounds(source, chip.value, chip.rect);
    ZEVBitmap& image = *ZEVRscMng::GetInstance().GetBitmap(kFirstChipBitmap + uint32_t(i));
    // The right and bottom edges lie just outside the chip: left 10 and right 25 make a width of
    // 15.
    image.Reset(uint32_t(chip.rect.right - chip.rect.left), uint32_t(chip.rect.bottom - chip.rect.top), 8);
    ZEVBitmapIF_8 view(&image);
    Bmp8CopyRect(view, source, chip.rect);
    // Other values must go to 0 before the chip's own becomes 1. In the opposite order, pixels of
    // a neighbour with value 1 inside the rectangle could no longer be told from the chip.
    Bmp8ReplaceOthers(view, chip.value, 0);
    Bmp8Replace(view, chip.value, 1);
    Bmp8MarkBorder(view, 0, kOutline);
    SetChipPalette(image);
    Bmp8Glow(view);
    image.Save(ChipPath(i));
    chips_.push_back(chip);
  }
}

void MapChips::WriteCache() const {
  // A map without chips has nothing to cache: the old file stays.
  if (chips_.empty()) return;
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  const auto number = [&db](const std::string& name, int32_t value) {
    db.NewRecord<ZEVDBRecordNumber>(name, 0u, value);
  };
  // If a record or the dump fails, the half-filled tree is deleted before the exception goes on to
  // the constructor's caller.
  try {
    number(TreeRecord("count"), int32_t(chips_.size()));
    number(TreeRecord("width"), sourceWidth_);
    number(TreeRecord("height"), sourceHeight_);
    for (size_t i = 0; i < chips_.size(); ++i) {
      const ZEVRect& r = chips_[i].rect;
      // ReadCache just asks whether this record exists and works out the path from the index
      // again.
      db.NewRecord<ZEVDBRecordString>(ChipRecord(i, "tmpname"), 0u, ChipPath(i));
      number(ChipRecord(i, "left"), r.left);
      number(ChipRecord(i, "top"), r.top);
      number(ChipRecord(i, "right"), r.right);
      number(ChipRecord(i, "bottom"), r.bottom);
    }
    db.DumpText(kCacheFile, kCacheTree);
  } catch (...) {
    db.DeleteTreeIfThere(kWorkRoot);
    throw;
  }
  db.DeleteTreeIfThere(kWorkRoot);
}
