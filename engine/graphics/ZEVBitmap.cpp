/*
 * Builds, reads, copies and writes uncompressed BMP images kept as one memory block of info
 * header, palette and pixel rows. Create makes every block, so reading and copying first call it
 * for the right size and then fill in the palette and pixels; the getters read the size back from
 * the header it wrote. The requested size in width_, height_ and bitCount_ is held apart: reading
 * a file leaves it alone, and Load with an empty name uses it for a blank bitmap. A failed read or
 * Create leaves no block, since the old one is released first.
 */
#include "engine/graphics/ZEVBitmap.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVFile.h"

namespace {

// Offsets of the info header fields.
constexpr size_t kHdrSize = 0;
constexpr size_t kHdrWidth = 4;
constexpr size_t kHdrHeight = 8;
constexpr size_t kHdrPlanes = 12;
constexpr size_t kHdrBitCount = 14;
constexpr size_t kHdrCompression = 16;
constexpr size_t kHdrImageSize = 20;
constexpr size_t kHdrColoursUsed = 32;

constexpr uint32_t kNoCompression = 0;
constexpr uint32_t kBitFields = 3;

// The bytes are put together one by one, low byte first, so neither the machine's byte order nor
// alignment matters; in a file the info header starts at byte 14, which is no multiple of 4.
uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

bool IsReadableBitCount(uint32_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The palette bytes a file must hold: its colour count when that is given
// and smaller than the bit count allows, else a full palette.
uint64_t PaletteBytesNeeded(const uint8_t* info, uint32_t bitCount) {
  // With 8 bits a full palette is 256 * 4 = 1024 bytes; a colour count of 16 lowers the need to
  // 64, while 0 or 300 leaves it at 1024. Above 8 bits full is 0, so no count can ask for a
  // palette.
  const uint64_t full = ZEVBitmap::PaletteBytesFor(bitCount);
  const uint64_t colours = Get32(info + kHdrColoursUsed);
  return colours != 0 && colours * 4 < full ? colours * 4 : full;
}

[[noreturn]] void NotABitmap(const std::string& fileName) {
  ZEV_THROW(kExcMalformed, "ビットマップファイルではない(%s)", fileName.c_str());
}

}  // namespace

ZEVBitmap::ZEVBitmap(uint32_t width, uint32_t height, uint16_t bitCount)
    : width_(width), height_(height), bitCount_(bitCount) {
  Create(width, height, bitCount);
}

ZEVBitmap::ZEVBitmap(const std::string& fileName) : fileName_(fileName) {
  if (fileName.empty())
    Create(0, 0, 0);
  else
    ReadFile(fileName);
}

ZEVBitmap::ZEVBitmap(const ZEVBitmap& other) : ZEVBase() { CopyFrom(other); }

// Rows are padded to whole 32-bit units: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32 gives 2
// units, so 8 bytes.
uint64_t ZEVBitmap::RowStrideFor(uint64_t width, uint32_t bitCount) { return (width * bitCount + 31) / 32 * 4; }

// Each colour takes 4 bytes. Bit count 0 passes the test too and gives one entry, so Create(0, 0,
// 0) makes a block of 44 bytes.
uint64_t ZEVBitmap::PaletteBytesFor(uint32_t bitCount) { return bitCount <= 8 ? (uint64_t(1) << bitCount) * 4 : 0; }

void ZEVBitmap::Release() {
  block_.clear();
  block_.shrink_to_fit();
  paletteBytes_ = 0;
  rowStride_ = 0;
}

void ZEVBitmap::Create(uint32_t width, uint32_t height, uint16_t bitCount) {
  Release();
  // The limits keep every size below 2^32 and the block allocatable.
  if (width > kMaxSide || height > kMaxSide || bitCount > 32)
    ZEV_THROW(kExcMalformed, "ビットマップの作成に失敗(width=%u, height=%u, bitcount=%u)", width, height,
              unsigned(bitCount));
  // At the limits a row is 16384 * 4 = 65536 bytes and the image 2^30, so the narrowing here and
  // the 32-bit product below lose nothing.
  rowStride_ = uint32_t(RowStrideFor(width, bitCount));
  paletteBytes_ = uint32_t(PaletteBytesFor(bitCount));
  const uint32_t imageSize = rowStride_ * height;
  // The zero fill blanks palette and pixels, and leaves the header's colour count at 0, which
  // stands for a full palette.
  block_.assign(kInfoHeaderSize + paletteBytes_ + imageSize, 0);
  uint8_t* h = block_.data();
  Put32(h + kHdrSize, kInfoHeaderSize);
  Put32(h + kHdrWidth, width);
  Put32(h + kHdrHeight, height);
  Put16(h + kHdrPlanes, 1);
  Put16(h + kHdrBitCount, bitCount);
  Put32(h + kHdrCompression, kNoCompression);
  Put32(h + kHdrImageSize, imageSize);
}

void ZEVBitmap::ReadFile(const std::string& fileName) {
  Release();
  ZEVFile file(fileName.c_str(), "rb");
  // A size of zero or less gives an empty buffer, which skips the read and is refused by
  // ReadMemory's length test before a byte is looked at.
  const long size = file.GetSize();
  std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0);
  if (!bytes.empty() && !file.Read(bytes.data(), bytes.size())) NotABitmap(fileName);
  ReadMemory(bytes.data(), bytes.size(), fileName);
}

// Checks every header field before anything is allocated or indexed, so a
// hostile file can neither make a huge block nor one smaller than its rows,
// and one that lacks its palette or pixel bytes is refused, not padded.
void ZEVBitmap::ReadMemory(const uint8_t* data, size_t size, const std::string& fileName) {
  Release();
  if (size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M') NotABitmap(fileName);
  const uint8_t* info = data + kFileHeaderSize;
  const uint64_t infoSize = Get32(info + kHdrSize);
  const int32_t width = int32_t(Get32(info + kHdrWidth));
  const int32_t height = int32_t(Get32(info + kHdrHeight));
  const uint16_t bits = Get16(info + kHdrBitCount);
  const uint32_t compression = Get32(info + kHdrCompression);
  const uint64_t pixelOffset = Get32(data + 10);
  const bool compressionOk = compression == kNoCompression || (compression == kBitFields && (bits == 16 || bits == 32));
  // A negative height, which marks a BMP stored top row first, fails here, so the rows kept are
  // bottom-up as GetPixels promises. An info header longer than 40 bytes passes, and its extra
  // bytes are skipped.
  if (infoSize < kInfoHeaderSize || kFileHeaderSize + infoSize > size || width < 1 || width > int32_t(kMaxSide) ||
      height < 1 || height > int32_t(kMaxSide) || !IsReadableBitCount(bits) || !compressionOk)
    NotABitmap(fileName);
  // The palette follows the info header and ends before the pixels, which
  // the file must hold whole.
  const uint64_t paletteStart = kFileHeaderSize + infoSize;
  const uint64_t imageSize = RowStrideFor(uint64_t(width), bits) * uint64_t(height);
  // The sums are 64-bit and cannot wrap. A 4 x 3 image of 8 bits with a 40-byte header and full
  // palette has its pixels at 1078 or later and needs 1078 + 12 = 1090 bytes.
  if (pixelOffset < paletteStart + PaletteBytesNeeded(info, bits) || pixelOffset + imageSize > size)
    NotABitmap(fileName);

  Create(uint32_t(width), uint32_t(height), bits);
  // Colours the file leaves out stay zero from Create, and bytes between a full palette and the
  // pixels are dropped. The check above keeps the subtraction from going below zero.
  if (paletteBytes_)
    std::memcpy(GetPalette(), data + paletteStart,
                size_t(std::min<uint64_t>(paletteBytes_, pixelOffset - paletteStart)));
  std::memcpy(GetPixels(), data + pixelOffset, GetImageSize());
}

// Only palette and pixels are copied; the header comes from Create. The source's actual size
// becomes the requested size here, and a source without a block gives a 0 x 0 bitmap.
void ZEVBitmap::CopyFrom(const ZEVBitmap& other) {
  fileName_.clear();
  width_ = uint32_t(other.GetWidth());
  height_ = uint32_t(other.GetHeight());
  bitCount_ = other.GetBitCount();
  Create(width_, height_, bitCount_);
  if (other.HasBlock())
    std::memcpy(block_.data() + kInfoHeaderSize, other.block_.data() + kInfoHeaderSize,
                std::min(block_.size(), other.block_.size()) - kInfoHeaderSize);
}

void ZEVBitmap::Reset(uint32_t width, uint32_t height, uint16_t bitCount) {
  fileName_.clear();
  width_ = width;
  height_ = height;
  bitCount_ = bitCount;
  Create(width, height, bitCount);
}

void ZEVBitmap::Load(const std::string& fileName) {
  // The name is stored before the read, so it stays even when ReadFile throws.
  fileName_ = fileName;
  if (fileName.empty())
    Create(width_, height_, bitCount_);
  else
    ReadFile(fileName);
}

void ZEVBitmap::Save(const std::string& fileName) const {
  if (!HasBlock()) NotABitmap(fileName);
  uint8_t fileHeader[kFileHeaderSize] = {'B', 'M'};
  // The block already has the file's layout, so only the 14-byte file header goes before it; with
  // 8 bits the pixels start at 14 + 40 + 1024 = 1078.
  const uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + paletteBytes_;
  Put32(fileHeader + 2, pixelOffset + GetImageSize());
  Put32(fileHeader + 10, pixelOffset);
  ZEVFile file(fileName.c_str(), "wb");
  if (!file.Write(fileHeader, sizeof fileHeader) || !file.Write(block_.data(), block_.size()) || !file.Finish())
    ZEV_THROW(kExcFileFailed, "ファイル書き込みエラー(fname=%s)", fileName.c_str());
}

// Reading the 16-bit bit count this way also picks up half of the compression field, which the
// cast in GetBitCount drops.
uint32_t ZEVBitmap::HeaderField(size_t offset) const { return HasBlock() ? Get32(block_.data() + offset) : 0; }

int32_t ZEVBitmap::GetWidth() const { return int32_t(HeaderField(kHdrWidth)); }
int32_t ZEVBitmap::GetHeight() const { return int32_t(HeaderField(kHdrHeight)); }
uint16_t ZEVBitmap::GetBitCount() const { return uint16_t(HeaderField(kHdrBitCount)); }
uint32_t ZEVBitmap::GetImageSize() const { return HeaderField(kHdrImageSize); }
