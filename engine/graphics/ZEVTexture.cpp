/*
 * Turns an image file into a device texture, either during construction or at a later Load, and
 * gives it back on Release or destruction. The handle in texture_ doubles as the loaded flag: 0
 * means nothing is held, so repeated Load or Release calls do nothing.
 */
#include "engine/graphics/ZEVTexture.h"

#include "engine/core/ZEVException.h"
#include "engine/graphics/ZEVGraphic.h"

// Usage, pool and filter have no meaning for the device layer's textures.
ZEVTexture::ZEVTexture(const std::string& fileName, uint32_t loadNow, uint32_t colorKey, uint32_t /*usage*/,
                       uint32_t format, uint32_t /*pool*/, uint32_t /*filter*/)
    : fileName_(fileName), colorKey_(colorKey), format_(format) {
  if (loadNow) Load();
}

ZEVTexture::~ZEVTexture() { Release(); }

void ZEVTexture::Load() {
  if (texture_) return;
  ZEVGraphic& graphic = ZEVGraphic::GetInstance();
  const uint32_t hr = graphic.GetDevice().LoadTexture(fileName_, colorKey_, format_, texture_, width_, height_);
  if (hr != plat::kGfxOk) {
    // Zeroed before the throw, so a failed load leaves the object unloaded and Load can be tried
    // again.
    texture_ = 0;
    graphic.StoreFailure(hr);
    ZEV_THROW(kExcInvalidRecord, "テクスチャの生成に失敗(fname=%s, err=%08X)", fileName_.c_str(),
              graphic.GetLastFailure());
  }
}

void ZEVTexture::Release() {
  if (!texture_) return;
  if (ZEVGraphic* graphic = ZEVGraphic::Current()) graphic->GetDevice().ReleaseTexture(texture_);
  texture_ = 0;
}

void ZEVTexture::GetSize(ZEVSurfaceDesc& desc) const {
  if (!texture_) ZEV_THROW(kExcDeviceFailed, "テクスチャ情報の取得に失敗");
  desc.Format = format_;
  desc.Width = width_;
  desc.Height = height_;
}
