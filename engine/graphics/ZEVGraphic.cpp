/*
 * Owns the graphics device and the tables of layers, fonts, textures and vertex buffers, which the
 * rest of the engine addresses by number. Construction picks a device, puts a built-in entry at
 * number 0 of each table and then appends the entries from the resources. A frame runs BeginFrame,
 * DrawLayers, EndFrame, and the last two belong only after a BeginFrame that returned non-zero. A
 * failed Present marks the device lost, and later BeginFrame calls test and reset it until it
 * works again.
 */
#include "engine/graphics/ZEVGraphic.h"

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVFile.h"
#include "engine/core/ZEVLog.h"
#include "engine/graphics/ZEVDevCapsReport.h"
#include "engine/graphics/ZEVFont.h"
#include "engine/graphics/ZEVGLayer3DSprite.h"
#include "engine/graphics/ZEVGLayerFont.h"
#include "engine/graphics/ZEVGLayerItem.h"
#include "engine/graphics/ZEVGLayerLine.h"
#include "engine/graphics/ZEVGLayerSprite.h"
#include "engine/graphics/ZEVLine.h"
#include "engine/graphics/ZEVRscReader.h"
#include "engine/graphics/ZEVSprite.h"
#include "engine/graphics/ZEVSysDBAcs.h"
#include "engine/graphics/ZEVTexture.h"
#include "engine/graphics/ZEVVertexBuff.h"
#include "engine/graphics/ZEVWindow.h"

namespace {

// Set by the constructor, and put back to the previous object by the destructor or a failed
// construction.
ZEVGraphic* current = nullptr;

template <class T>
T* Entry(const std::vector<T*>& table, uint32_t no, const char* what) {
  // Numbers start at 0, so a table of 3 entries accepts 0 to 2 and throws on 3.
  if (no >= table.size())
    ZEV_THROW(kExcInvalidRecord, "グラフィック番号が不正(%s, no=%u, count=%u)", what, no, unsigned(table.size()));
  return table[no];
}

template <class T>
uint32_t Append(std::vector<T*>& table, T* entry) {
  // The table takes ownership. Entries are removed only by DeleteAll, so a number stays valid
  // until then.
  table.push_back(entry);
  return uint32_t(table.size() - 1);
}

// The report is written with CR LF line ends.
void WriteReport(const char* fileName, const std::string& text) {
  std::string out;
  // Reserves room for one CR per 16 characters (1600 characters reserve 1700); with more line ends
  // the string simply grows.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  ZEVFile file(fileName, "wb");
  // Finish is tested as well as Write, so a failure at either step throws.
  if (!file.Write(out.data(), out.size()) || !file.Finish())
    ZEV_THROW(kExcFileFailed, "ファイル書き込みエラー(fname=%s)", fileName);
}

template <class T>
void DeleteEach(std::vector<T*>& table) {
  for (T* entry : table) delete entry;
  table.clear();
}

}  // namespace

ZEVGraphic& ZEVGraphic::GetInstance() {
  // The static object is built only when no other stands in. Its constructor sets current early,
  // so calls made during construction skip this line instead of entering the static's
  // initialisation again.
  if (!current) static ZEVGraphic instance;
  return *current;
}

ZEVGraphic* ZEVGraphic::Current() { return current; }

ZEVGraphic::ZEVGraphic() : ZEVGraphic(plat::GfxDevice::Open()) {}

ZEVGraphic::ZEVGraphic(std::shared_ptr<plat::GfxDevice> device) : device_(std::move(device)) {
  // Fonts and textures made during construction reach the device through
  // the single object, so this one stands in from the start.
  previous_ = current;
  current = this;
  try {
    Construct();
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the raw pointers are
    // freed here. current still points to this object, because fonts release themselves through
    // it.
    DeleteAll();
    current = previous_;
    throw;
  }
}

ZEVGraphic::~ZEVGraphic() {
  // The entries go while the device and current are still in place, since deleting a font calls
  // the device.
  DeleteAll();
  device_.reset();
  if (current == this) current = previous_;
}

void ZEVGraphic::DeleteAll() {
  DeleteEach(layers_);
  DeleteEach(textures_);
  DeleteEach(fonts_);
  DeleteEach(vertexBuffs_);
  sprite_.reset();
  line_.reset();
}

void ZEVGraphic::Construct() {
  ZEV_LOG(0, "グラフィック初期化開始");
  // Open may have returned null; this is tested before the first use of the device.
  if (!device_) ZEV_THROW(kExcCreateFailed, "Direct3DCreate9に失敗");
  if (ZEVSysDBAcs::GetInstance().OutputCaps() != 0) {
    try {
      DumpDevCaps();
    } catch (const ZEVException&) {
      // Already logged; the report is for people only.
    }
  }
  // Read before FillPresentParams, which takes the windowed back-buffer format from it.
  const uint32_t hr = device_->GetDisplayMode(displayMode_);
  if (hr != plat::kGfxOk) ZEV_THROW(kExcCreateFailed, "GetAdapterDisplayModeに失敗(err=%08X)", hr);
  FillPresentParams();
  CreateDevice();
  sprite_ = std::make_unique<ZEVSprite>();
  line_ = std::make_unique<ZEVLine>();
  // Built-ins go in before the resources so that they get number 0.
  PutBuiltIns();
  LoadResources();
  ZEV_LOG(0, "グラフィック初期化完了");
}

// Full screen with colour format 32 gives A8R8G8B8 and D24S8, another value R5G6B5 and D15S1. In a
// window the back buffer follows the desktop format, and the setting decides just the depth
// format.
void ZEVGraphic::FillPresentParams() {
  const ZEVSysDBAcs& sys = ZEVSysDBAcs::GetInstance();
  const ZEVWindow& window = ZEVWindow::GetInstance();
  const bool color32 = sys.ColorFormat() == 32;
  params_ = plat::GfxPresentParams{};
  if (window.IsFullScreen()) {
    params_.backBufferWidth = uint32_t(window.GetWidth());
    params_.backBufferHeight = uint32_t(window.GetHeight());
    params_.backBufferFormat = color32 ? plat::kFmtA8R8G8B8 : plat::kFmtR5G6B5;
    params_.windowed = 0;
    params_.refreshRate = 60;
  } else {
    params_.backBufferFormat = displayMode_.format;
    params_.windowed = 1;
  }
  params_.backBufferCount = 1;
  params_.swapEffect = plat::kSwapEffectDiscard;
  params_.autoDepthStencil = 1;
  params_.depthStencilFormat = color32 ? plat::kFmtD24S8 : plat::kFmtD15S1;
  params_.presentInterval = sys.VSyncWait() != 0 ? plat::kPresentIntervalDefault : plat::kPresentIntervalImmediate;
}

void ZEVGraphic::CreateDevice() {
  const ZEVSysDBAcs& sys = ZEVSysDBAcs::GetInstance();
  struct Try {
    bool enabled;
    plat::GfxDeviceType type;
    bool hardwareVp;
    const char* log;
  };
  // Tried from first to last: hardware device with hardware vertex processing, the same with
  // software processing, then the reference device. With HALEnable 0 only the last remains.
  const Try tries[] = {
      {sys.HALEnable() != 0 && sys.HVPEnable() != 0, plat::GfxDeviceType::Hal, true,
       "グラフィックデバイスを生成(DEVTYPE=D3DDEVTYPE_HAL, FLAGS=D3DCREATE_HARDWARE_VERTEXPROCESSING)"},
      {sys.HALEnable() != 0, plat::GfxDeviceType::Hal, false,
       "グラフィックデバイスを生成(DEVTYPE=D3DDEVTYPE_HAL, FLAGS=D3DCREATE_SOFTWARE_VERTEXPROCESSING)"},
      {true, plat::GfxDeviceType::Ref, false,
       "グラフィックデバイスを生成(DEVTYPE=D3DDEVTYPE_REF, FLAGS=D3DCREATE_SOFTWARE_VERTEXPROCESSING)"},
  };
  uint32_t hr = plat::kGfxOk;
  for (const Try& t : tries) {
    if (!t.enabled) continue;
    hr = device_->CreateDevice(t.type, t.hardwareVp, params_);
    if (hr == plat::kGfxOk) {
      ZEV_LOG(0, "%s", t.log);
      return;
    }
  }
  // The reference entry is always enabled, so hr holds the failure of a real attempt, the last
  // one.
  ZEV_THROW(kExcCreateFailed, "グラフィックデバイスの生成に失敗(err=%08X)", hr);
}

// Each table gets its entry 0 here. Texture 0 has no file and is not loaded: sprite items skip it
// and 3D items take it as untextured. The first entry from the resources becomes number 1.
void ZEVGraphic::PutBuiltIns() {
  AddGLayer(new ZEVGLayerFont);
  AddFont(new ZEVFont(16, 0, "ＭＳ ゴシック"));
  AddTexture(new ZEVTexture("", 0, 0, 0, plat::kFmtA8R8G8B8, 1, 3));
  AddVertexBuff(new ZEVVertexBuff);
}

void ZEVGraphic::LoadResources() {
  LoadGLayers();
  LoadFonts();
  LoadTextures();
  LoadVertexBuffs();
}

void ZEVGraphic::LoadGLayers() {
  // Layers are numbered in the order the members arrive, and DrawLayers draws in that order. An
  // unknown type throws and so ends the construction.
  ZEVRscReader::ForEachMember("GLayer", [this](const std::string& m) {
    const std::string& type = ZEVRscReader::String(m, "Type");
    if (type == "SPRITE")
      AddGLayer(new ZEVGLayerSprite);
    else if (type == "LINE")
      AddGLayer(new ZEVGLayerLine);
    else if (type == "FONT")
      AddGLayer(new ZEVGLayerFont);
    else if (type == "SPRITE_3D")
      AddGLayer(new ZEVGLayer3DSprite);
    else
      ZEV_THROW(kExcMalformed, "不正なグラフィックレイヤータイプ(type=%s)", type.c_str());
  });
}

void ZEVGraphic::LoadFonts() {
  ZEVRscReader::ForEachMember("Font", [this](const std::string& m) {
    const int32_t height = ZEVRscReader::Number(m, "Height");
    const int32_t weight = ZEVRscReader::Number(m, "Weight");
    // A font that cannot be created throws from its constructor, before it reaches the table.
    AddFont(new ZEVFont(height, weight, ZEVRscReader::String(m, "Face")));
  });
}

void ZEVGraphic::LoadTextures() {
  ZEVRscReader::ForEachMember("Texture", [this](const std::string& m) {
    const uint32_t load = uint32_t(ZEVRscReader::Number(m, "Load"));
    const std::string& file = ZEVRscReader::String(m, "FileName");
    const uint32_t key = uint32_t(ZEVRscReader::Number(m, "ColorKey"));
    const uint32_t usage = uint32_t(ZEVRscReader::Number(m, "Usage"));
    const uint32_t format = uint32_t(ZEVRscReader::Number(m, "Format"));
    const uint32_t pool = uint32_t(ZEVRscReader::Number(m, "Pool"));
    const uint32_t filter = uint32_t(ZEVRscReader::Number(m, "Filter"));
    // Appended before it loads, so a failing load leaves nothing behind.
    ZEVTexture* texture = new ZEVTexture(file, 0, key, usage, format, pool, filter);
    AddTexture(texture);
    // With Load 0 the texture keeps its number but stays unloaded, and sprite items that use it
    // draw nothing until it is loaded.
    if (load) texture->Load();
  });
}

void ZEVGraphic::LoadVertexBuffs() {
  ZEVRscReader::ForEachMember("Vertex", [this](const std::string& m) {
    const std::string& type = ZEVRscReader::String(m, "Type");
    // Tested before the buffer is allocated, so a bad type leaves nothing to free.
    if (type != "PLT") ZEV_THROW(kExcMalformed, "不正な頂点タイプ(type=%s)", type.c_str());
    const uint32_t num = uint32_t(ZEVRscReader::Number(m, "Num"));
    const uint32_t usage = uint32_t(ZEVRscReader::Number(m, "Usage"));
    const uint32_t pool = uint32_t(ZEVRscReader::Number(m, "Pool"));
    const uint32_t indexNum = uint32_t(ZEVRscReader::Number(m, "IndexNum"));
    ZEVVertexBuff* buffer = new ZEVVertexBuff;
    // Added before Create, so that DeleteAll frees the buffer if Create throws.
    AddVertexBuff(buffer);
    buffer->Create(num, usage, pool, indexNum);
  });
}

// Keeps the latest failure and hands the code back, so calls can be wrapped in place. A success
// does not clear an earlier failure.
uint32_t ZEVGraphic::Check(uint32_t code) {
  if (code != plat::kGfxOk) lastFailure_ = code;
  return code;
}

uint32_t ZEVGraphic::BeginFrame() {
  if (deviceLost_) {
    const uint32_t hr = device_->TestCooperativeLevel();
    if (hr != plat::kGfxOk) {
      lastFailure_ = hr;
      // Still lost: a reset is not possible yet, so the frame is skipped and the next one tests
      // again.
      if (hr == plat::kGfxDeviceLost) return 0;
      // Only "not reset" can be mended by ResetDevice; another code ends in an exception.
      if (hr != plat::kGfxDeviceNotReset) ZEV_THROW(kExcCreateFailed, "デバイスの消失からの復帰に失敗(err=%08X)", hr);
      try {
        ResetDevice();
      } catch (const ZEVException&) {
        // Already logged; the next frame tries again.
      }
      // The frame is skipped even after a successful reset. deviceLost_ is then 0, so the next
      // call goes straight to Clear.
      return 0;
    }
  }
  // A failed Clear is just recorded, while a failed BeginScene skips the frame.
  Check(device_->Clear(0));
  if (Check(device_->BeginScene()) != plat::kGfxOk) return 0;
  return 1;
}

// Draws in number order, starting with the built-in font layer 0. SetLayer tells the device the
// number before the layer's Begin.
void ZEVGraphic::DrawLayers() {
  for (size_t n = 0; n < layers_.size(); ++n) {
    ZEVGLayer* layer = layers_[n];
    device_->SetLayer(uint32_t(n));
    if (layer->Begin()) {
      layer->DrawItems();
      layer->End();
    } else {
      // Kept items would pile up frame after frame while Begin fails.
      layer->DropItems();
    }
  }
}

void ZEVGraphic::EndFrame() {
  Check(device_->EndScene());
  // Whatever code Present fails with, the device is treated as lost, and the next BeginFrame finds
  // out its real state.
  if (Check(device_->Present()) != plat::kGfxOk) OnLostDevice();
}

// Returns 1 after a successful reset. The window is asked again, so a changed size or screen mode
// takes effect here.
uint32_t ZEVGraphic::ResetDevice() {
  const ZEVWindow& window = ZEVWindow::GetInstance();
  params_.backBufferWidth = uint32_t(window.GetWidth());
  params_.backBufferHeight = uint32_t(window.GetHeight());
  if (window.IsFullScreen()) {
    params_.windowed = 0;
    params_.backBufferFormat = plat::kFmtA8R8G8B8;
    params_.refreshRate = 60;
  } else {
    params_.windowed = 1;
    params_.backBufferFormat = displayMode_.format;
    // Cleared because Direct3D 9 wants a refresh rate of 0 in windowed mode, and params_ may still
    // hold 60.
    params_.refreshRate = 0;
  }
  // Has to come before Reset, which Direct3D 9 refuses while resources tied to the lost device are
  // still held.
  OnLostDevice();
  // On failure deviceLost_ stays 1, so the next BeginFrame tests the device again.
  if (Check(device_->Reset(params_)) != plat::kGfxOk) return 0;
  OnResetDevice();
  return 1;
}

void ZEVGraphic::OnLostDevice() {
  sprite_->OnLostDevice();
  line_->OnLostDevice();
  for (ZEVFont* font : fonts_) font->OnLostDevice();
  deviceLost_ = 1;
}

void ZEVGraphic::OnResetDevice() {
  // Restores in the reverse order of OnLostDevice: fonts, line, sprite.
  for (ZEVFont* font : fonts_) font->OnResetDevice();
  line_->OnResetDevice();
  sprite_->OnResetDevice();
  deviceLost_ = 0;
}

uint32_t ZEVGraphic::AddGLayer(ZEVGLayer* layer) { return Append(layers_, layer); }
uint32_t ZEVGraphic::AddFont(ZEVFont* font) { return Append(fonts_, font); }
uint32_t ZEVGraphic::AddTexture(ZEVTexture* texture) { return Append(textures_, texture); }
uint32_t ZEVGraphic::AddVertexBuff(ZEVVertexBuff* buffer) { return Append(vertexBuffs_, buffer); }

// Takes the item in either case. With a bad layer number the item is deleted first, then Entry
// throws, so the caller must not delete it as well.
uint32_t ZEVGraphic::AddLayerItem(uint32_t layerNo, ZEVGLayerItem* item) {
  if (layerNo >= layers_.size()) {
    delete item;
    Entry(layers_, layerNo, "GLayer");
  }
  return layers_[layerNo]->AddItem(item);
}

ZEVGLayer* ZEVGraphic::GetGLayer(uint32_t no) const { return Entry(layers_, no, "GLayer"); }
ZEVFont* ZEVGraphic::GetFont(uint32_t no) const { return Entry(fonts_, no, "Font"); }
ZEVTexture* ZEVGraphic::GetTexture(uint32_t no) const { return Entry(textures_, no, "Texture"); }
ZEVVertexBuff* ZEVGraphic::GetVertexBuff(uint32_t no) const { return Entry(vertexBuffs_, no, "Vertex"); }

void ZEVGraphic::DumpDevCaps() {
  std::vector<ZEVDevCapsReport::FormatModes> formats;
  for (uint32_t format : ZEVDevCapsReport::Formats()) {
    ZEVDevCapsReport::FormatModes entry{format, {}};
    const uint32_t count = device_->GetModeCount(format);
    for (uint32_t i = 0; i < count; ++i) {
      plat::GfxDisplayMode mode;
      // A mode that cannot be read is left out, and the others are still listed.
      if (device_->EnumMode(format, i, mode) == plat::kGfxOk) entry.modes.push_back(mode);
    }
    formats.push_back(std::move(entry));
  }
  std::string text = ZEVDevCapsReport::Modes(formats);
  plat::GfxCaps caps;
  const uint32_t hr = device_->GetCaps(plat::GfxDeviceType::Hal, caps);
  if (hr == plat::kGfxOk) text += ZEVDevCapsReport::Caps(caps);
  // Written before the failure is raised, so the file holds the display modes even when the
  // capabilities cannot be read. Construct catches the exception and carries on.
  WriteReport("devcaps.txt", text);
  if (hr != plat::kGfxOk) {
    lastFailure_ = hr;
    ZEV_THROW(kExcDeviceFailed, "GetDeviceCapsに失敗(err=%08X)", hr);
  }
}
