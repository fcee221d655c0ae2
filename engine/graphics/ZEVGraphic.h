#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "platform/common/GfxDevice.h"

class ZEVFont;
class ZEVGLayer;
class ZEVGLayerItem;
class ZEVLine;
class ZEVSprite;
class ZEVTexture;
class ZEVVertexBuff;

// The drawing device and everything drawn through it: numbered graphic
// layers that draw the items queued in one frame, and the fonts, textures
// and vertex buffers of the resource data base.
//
// Contract:
// - Owns its layers, fonts, textures, vertex buffers, sprite and line, and
//   shares the device with whoever built it. A queued layer item belongs to
//   its layer and is deleted once drawn (an item whose draw asks to stay is
//   kept for the next frame); an item for a layer that does not exist is
//   deleted at once.
// - A table entry (GetGLayer, GetFont, GetTexture, GetVertexBuff) lives as
//   long as the graphics object; a lost device keeps every entry, only the
//   device objects behind them are made again.
// - Numbers: table entries are numbered in the order they are added, the
//   built-in entry 0 first, then the resource data base's; an entry keeps
//   its number for good and no number is reused.
// - Holds no data base record. Main thread only.
// - Raises -1 (the device or its display mode could not be had, a lost
//   device that cannot come back), -3 (a number past a table), -4 (the
//   capability report cannot be written), -6 (an unknown layer or vertex
//   kind in the resource data base) and -7 (the device's capabilities
//   cannot be read).
class ZEVGraphic : public ZEVBase {
 public:
  // The single object, built on first use (after the window); an object
  // built directly (as tests do) stands in for it while it lives.
  static ZEVGraphic& GetInstance();
  static ZEVGraphic* Current();

  ZEVGraphic();
  // With a given device (tests script a recording one and keep it).
  explicit ZEVGraphic(std::shared_ptr<plat::GfxDevice> device);
  ~ZEVGraphic() override;
  ZEVGraphic(const ZEVGraphic&) = delete;
  ZEVGraphic& operator=(const ZEVGraphic&) = delete;

  // 1 when this frame may be drawn, 0 when it must be skipped.
  uint32_t BeginFrame();
  void DrawLayers();
  void EndFrame();
  // 1 on success, 0 on failure (the device stays marked lost).
  uint32_t ResetDevice();
  void OnLostDevice();
  void OnResetDevice();
  void DumpDevCaps();

  uint32_t AddGLayer(ZEVGLayer* layer);
  uint32_t AddFont(ZEVFont* font);
  uint32_t AddTexture(ZEVTexture* texture);
  uint32_t AddVertexBuff(ZEVVertexBuff* buffer);
  // Takes the item; returns its index in the layer's queue.
  uint32_t AddLayerItem(uint32_t layerNo, ZEVGLayerItem* item);

  // Table entries by number; a number past a table raises -3.
  ZEVGLayer* GetGLayer(uint32_t no) const;
  ZEVFont* GetFont(uint32_t no) const;
  ZEVTexture* GetTexture(uint32_t no) const;
  ZEVVertexBuff* GetVertexBuff(uint32_t no) const;
  uint32_t GetGLayerCount() const { return uint32_t(layers_.size()); }
  uint32_t GetFontCount() const { return uint32_t(fonts_.size()); }
  uint32_t GetTextureCount() const { return uint32_t(textures_.size()); }
  uint32_t GetVertexBuffCount() const { return uint32_t(vertexBuffs_.size()); }

  plat::GfxDevice& GetDevice() const { return *device_; }
  ZEVSprite& GetSprite() const { return *sprite_; }
  ZEVLine& GetLine() const { return *line_; }
  const plat::GfxDisplayMode& GetDisplayMode() const { return displayMode_; }
  uint32_t GetLastFailure() const { return lastFailure_; }
  bool IsDeviceLost() const { return deviceLost_ != 0; }
  // Keeps a failing code as the last failure; returns the code.
  uint32_t Check(uint32_t code);
  void StoreFailure(uint32_t code) { Check(code); }

 private:
  void Construct();
  void FillPresentParams();
  void CreateDevice();
  void PutBuiltIns();
  void LoadResources();
  void LoadGLayers();
  void LoadFonts();
  void LoadTextures();
  void LoadVertexBuffs();
  void DeleteAll();

  std::shared_ptr<plat::GfxDevice> device_;
  plat::GfxDisplayMode displayMode_;
  plat::GfxPresentParams params_;
  uint32_t lastFailure_ = 0;
  uint32_t deviceLost_ = 0;
  std::unique_ptr<ZEVSprite> sprite_;
  std::unique_ptr<ZEVLine> line_;
  std::vector<ZEVGLayer*> layers_;
  std::vector<ZEVFont*> fonts_;
  std::vector<ZEVTexture*> textures_;
  std::vector<ZEVVertexBuff*> vertexBuffs_;
  ZEVGraphic* previous_ = nullptr;
};
