#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ZEVBase.h"

// A device-independent bitmap held as in a BMP file after its 14-byte file
// header: the 40-byte info header, the palette (bit counts up to 8) and the
// pixel rows, bottom row first, in one block.
class ZEVBitmap : public ZEVBase {
 public:
  static constexpr uint32_t kInfoHeaderSize = 40;
  static constexpr uint32_t kFileHeaderSize = 14;
  static constexpr uint32_t kMaxSide = 16384;

  ZEVBitmap(uint32_t width, uint32_t height, uint16_t bitCount);
  explicit ZEVBitmap(const std::string& fileName);
  ZEVBitmap(const ZEVBitmap& other);
  ZEVBitmap& operator=(const ZEVBitmap&) = delete;
  ~ZEVBitmap() override = default;

  void Create(uint32_t width, uint32_t height, uint16_t bitCount);
  void ReadFile(const std::string& fileName);
  // Reads a whole BMP file image already in memory; the name is only for
  // the error message.
  void ReadMemory(const uint8_t* data, size_t size, const std::string& fileName);
  void CopyFrom(const ZEVBitmap& other);
  void Reset(uint32_t width, uint32_t height, uint16_t bitCount);
  void Load(const std::string& fileName);
  void Save(const std::string& fileName) const;

  const std::string& GetFileName() const { return fileName_; }
  // The width asked for (used when the bitmap is created blank).
  uint32_t GetRequestedWidth() const { return width_; }

  // The size of the pixels present, as the info header holds it.
  bool HasBlock() const { return !block_.empty(); }
  int32_t GetWidth() const;
  int32_t GetHeight() const;
  uint16_t GetBitCount() const;
  uint32_t GetRowStride() const { return rowStride_; }
  uint32_t GetPaletteBytes() const { return paletteBytes_; }
  uint32_t GetImageSize() const;

  const uint8_t* GetHeader() const { return block_.data(); }
  uint8_t* GetPalette() { return paletteBytes_ ? block_.data() + kInfoHeaderSize : nullptr; }
  const uint8_t* GetPalette() const { return paletteBytes_ ? block_.data() + kInfoHeaderSize : nullptr; }
  uint8_t* GetPixels() { return block_.data() + kInfoHeaderSize + paletteBytes_; }
  const uint8_t* GetPixels() const { return block_.data() + kInfoHeaderSize + paletteBytes_; }

  // Bytes per pixel row and palette bytes for a size, computed in 64 bits.
  static uint64_t RowStrideFor(uint64_t width, uint32_t bitCount);
  static uint64_t PaletteBytesFor(uint32_t bitCount);

 private:
  void Release();
  uint32_t HeaderField(size_t offset) const;

  std::string fileName_;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint16_t bitCount_ = 0;
  std::vector<uint8_t> block_;
  uint32_t paletteBytes_ = 0;
  uint32_t rowStride_ = 0;
};
