#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ZEVBase.h"
#include "platform/common/GfxTypes.h"

// Width, height and format of a texture's top level.
struct ZEVSurfaceDesc {
  uint32_t Format = 0;
  uint32_t Width = 0;
  uint32_t Height = 0;
};

// A texture read from an image file, at the image's own size.
class ZEVTexture : public ZEVBase {
 public:
  ZEVTexture(const std::string& fileName, uint32_t loadNow, uint32_t colorKey, uint32_t usage, uint32_t format,
             uint32_t pool, uint32_t filter);
  ~ZEVTexture() override;

  // Creates the device texture unless it exists already.
  void Load();
  // Drops the device texture; the next Load creates it again.
  void Release();
  bool IsLoaded() const { return texture_ != 0; }
  void GetSize(ZEVSurfaceDesc& desc) const;

  plat::GfxTextureId GetDeviceTexture() const { return texture_; }
  const std::string& GetFileName() const { return fileName_; }

 private:
  plat::GfxTextureId texture_ = 0;
  std::string fileName_;
  uint32_t colorKey_;
  uint32_t format_;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
};
