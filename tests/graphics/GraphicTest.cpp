/*
 * Runs the graphics object on a recording device that can be told what its next calls return.
 * Tests script failures first, then build or draw, and read the recorded calls back to check their
 * order and arguments. Covered are device creation and its fallbacks, the present parameters, loss
 * and recovery across frames, layer queues and the resource tables. Settings and scripts must be
 * in place before Build, because the device is created there.
 */
#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVGLayer.h"
#include "engine/graphics/ZEVGLayerItemFont.h"
#include "engine/graphics/ZEVGLayerItemSprite.h"
#include "engine/graphics/ZEVTexture.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

using plat::HeadlessGfxDevice;

class GraphicTest : public GraphicsTest {};

TEST_F(GraphicTest, DeviceCreationFallsBackInOrder) {
  struct Case {
    const char* hal;
    const char* hvp;
    std::vector<uint32_t> script;
    std::vector<std::pair<uint32_t, uint32_t>> tries;  // device type, hardware vertex processing
    int32_t code;
    const char* log;
  };
  const char* hal = "グラフィックデバイスを生成(DEVTYPE=D3DDEVTYPE_HAL, FLAGS=D3DCREATE_HARDWARE_VERTEXPROCESSING)";
  const char* halSw = "グラフィックデバイスを生成(DEVTYPE=D3DDEVTYPE_HAL, FLAGS=D3DCREATE_SOFTWARE_VERTEXPROCESSING)";
  const char* ref = "グラフィックデバイスを生成(DEVTYPE=D3DDEVTYPE_REF, FLAGS=D3DCREATE_SOFTWARE_VERTEXPROCESSING)";
  // The order is HAL with hardware vertex processing, HAL with software, then REF with software.
  // HALEnable = 0 goes straight to REF whatever HVPEnable says, and HVPEnable = 0 skips only the
  // first step. An exception with code -1 comes only after the last attempt has failed.
  const Case cases[] = {
      {"1", "1", {}, {{1, 1}}, 0, hal},
      {"1", "1", {plat::kGfxNotAvailable}, {{1, 1}, {1, 0}}, 0, halSw},
      {"1", "0", {}, {{1, 0}}, 0, halSw},
      {"0", "1", {}, {{2, 0}}, 0, ref},
      {"1",
       "1",
       {plat::kGfxNotAvailable, plat::kGfxNotAvailable, plat::kGfxNotAvailable},
       {{1, 1}, {1, 0}, {2, 0}},
       -1,
       "グラフィックデバイスの生成に失敗(err=8876086A)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hal) + c.hvp);
    SystemDb({}, {std::string("NUMBER HALEnable = ") + c.hal + ";", std::string("NUMBER HVPEnable = ") + c.hvp + ";"});
    // Results queue up and are used one per call, so three entries fail three attempts; with none
    // left the call succeeds.
    for (uint32_t r : c.script) device->Script("CreateDevice", {r});
    std::vector<std::pair<uint32_t, uint32_t>> tries;
    // Taken before Build, so that a line logged by an earlier case cannot satisfy the search.
    const size_t mark = LogMark();
    const int32_t code = RaisedCode([&] { Build(); });
    const std::string log = LogSince(mark);
    EXPECT_NE(log.find(c.log), std::string::npos) << c.log;
    // Has to be read before Unbuild, which puts a new device without any calls in place.
    for (const auto& call : device->CallsOf("CreateDevice")) tries.push_back({call.flags, call.id});
    EXPECT_EQ(tries, c.tries);
    EXPECT_EQ(code, c.code);
    Unbuild();
  }
}

TEST_F(GraphicTest, PresentParametersFollowTheSettings) {
  struct Case {
    std::vector<std::string> window, graphic;
    uint32_t width, format, windowed, refresh, depth, interval;
  };
  // A window leaves the width and refresh rate at 0, while full screen passes 1024 and 60.
  // Sixteen-bit colour also changes the depth format to D15S1. Only VSyncWait = 0 gives the
  // immediate interval; -3 behaves like 1.
  const Case cases[] = {
      {{}, {}, 0, plat::kFmtX8R8G8B8, 1, 0, plat::kFmtD24S8, plat::kPresentIntervalDefault},
      {{"NUMBER FullScreen = 1;"}, {}, 1024, plat::kFmtA8R8G8B8, 0, 60, plat::kFmtD24S8, 0},
      {{"NUMBER FullScreen = 1;"}, {"NUMBER ColorFormat = 16;"}, 1024, plat::kFmtR5G6B5, 0, 60, plat::kFmtD15S1, 0},
      {{}, {"NUMBER VSyncWait = 0;"}, 0, plat::kFmtX8R8G8B8, 1, 0, plat::kFmtD24S8, plat::kPresentIntervalImmediate},
      {{}, {"NUMBER VSyncWait = -3;"}, 0, plat::kFmtX8R8G8B8, 1, 0, plat::kFmtD24S8, plat::kPresentIntervalDefault},
  };
  for (const Case& c : cases) {
    SystemDb(c.window, c.graphic);
    Build();
    const plat::GfxPresentParams& p = device->LastParams();
    EXPECT_EQ(p.backBufferWidth, c.width);
    EXPECT_EQ(p.backBufferFormat, c.format);
    EXPECT_EQ(p.windowed, c.windowed);
    EXPECT_EQ(p.refreshRate, c.refresh);
    EXPECT_EQ(p.depthStencilFormat, c.depth);
    EXPECT_EQ(p.presentInterval, c.interval);
    EXPECT_EQ(p.backBufferCount, 1u);
    Unbuild();
  }
}

TEST_F(GraphicTest, SixteenBitFullScreenResetsToA8R8G8B8KeepingItsDepthFormat) {
  SystemDb({"NUMBER FullScreen = 1;"}, {"NUMBER ColorFormat = 16;"});
  Build();
  ASSERT_EQ(graphic->ResetDevice(), 1u);
  EXPECT_EQ(device->LastParams().backBufferFormat, plat::kFmtA8R8G8B8);
  EXPECT_EQ(device->LastParams().depthStencilFormat, plat::kFmtD15S1);
  window->SetFullScreen(false);
  ASSERT_EQ(graphic->ResetDevice(), 1u);
  EXPECT_EQ(device->LastParams().windowed, 1u);
  EXPECT_EQ(device->LastParams().backBufferFormat, plat::kFmtX8R8G8B8);
  // A reset passes the real width even for a window, unlike creation, where a windowed device gets
  // 0.
  EXPECT_EQ(device->LastParams().backBufferWidth, 1024u);
}

TEST_F(GraphicTest, LostDeviceIsRecoveredAtTheStartOfALaterFrame) {
  Build();
  EXPECT_EQ(graphic->BeginFrame(), 1u);
  // The frame has begun normally; the loss is noticed only when EndFrame presents it.
  device->Script("Present", {plat::kGfxDeviceLost});
  graphic->EndFrame();
  EXPECT_TRUE(graphic->IsDeviceLost());
  EXPECT_EQ(graphic->GetLastFailure(), plat::kGfxDeviceLost);

  device->ClearCalls();
  // One result is used per BeginFrame. The first frame finds the device still lost and does not
  // try a reset; the second may reset, but the scripted failure keeps it lost.
  device->Script("TestCooperativeLevel", {plat::kGfxDeviceLost, plat::kGfxDeviceNotReset});
  device->Script("Reset", {plat::kGfxFail});
  EXPECT_EQ(graphic->BeginFrame(), 0u);  // lost
  EXPECT_EQ(graphic->BeginFrame(), 0u);  // not reset: the reset fails
  EXPECT_TRUE(graphic->IsDeviceLost());
  device->Script("TestCooperativeLevel", {plat::kGfxDeviceNotReset});
  EXPECT_EQ(graphic->BeginFrame(), 0u);  // this frame resets
  EXPECT_FALSE(graphic->IsDeviceLost());
  EXPECT_EQ(graphic->BeginFrame(), 1u);  // the next one draws
  // One failed and one successful reset; the frame that found the device still lost made none.
  EXPECT_EQ(device->CallsOf("Reset").size(), 2u);
  EXPECT_TRUE(device->CallsOf("Clear").size() == 1 && device->CallsOf("BeginScene").size() == 1);

  // Marks the device as lost by hand, so that the next BeginFrame queries it. An answer other than
  // lost or not reset is raised as an exception instead of being waited out.
  graphic->OnLostDevice();
  device->Script("TestCooperativeLevel", {plat::kGfxInvalidCall});
  EXPECT_EQ(RaisedCode([&] { graphic->BeginFrame(); }), kExcCreateFailed);
}

TEST_F(GraphicTest, LostAndResetNotificationsComeInOrder) {
  Build("STRUCT Font = { STRUCT F1 = { NUMBER Height = 12; NUMBER Weight = 0; STRING Face = \"ＭＳ ゴシック\"; }; };");
  device->ClearCalls();
  graphic->ResetDevice();
  std::vector<std::string> seen;
  for (const HeadlessGfxDevice::Call& c : device->Calls()) {
    // Kind 2 occurs twice here, so its id is added to tell the two apart.
    if (c.op == "Lost" || c.op == "Restored")
      seen.push_back(c.op + std::to_string(c.flags) + (c.flags == 2 ? std::to_string(c.id) : ""));
    if (c.op == "Reset") seen.push_back("Reset");
  }
  // Kinds are restored in the reverse of the order in which they were released, but the two
  // entries of kind 2 go 1, 2 both times.
  EXPECT_EQ(seen, (std::vector<std::string>{"Lost0", "Lost1", "Lost21", "Lost22", "Reset", "Restored21", "Restored22",
                                            "Restored1", "Restored0"}));
}

TEST_F(GraphicTest, LayersDrawInNumberOrderAndItemsInQueueOrder) {
  Build(R"(
STRUCT GLayer = { STRUCT L1 = { STRING Type = "FONT"; }; STRUCT L2 = { STRING Type = "FONT"; }; STRUCT L3 = { STRING Type = "LINE"; }; };
)");
  // Three layers from the table plus the built-in layer 0.
  ASSERT_EQ(graphic->GetGLayerCount(), 4u);
  // Layer 2 is filled before layer 1, so that drawing by layer number cannot be mistaken for
  // drawing by time of queueing. The return value is the item's position in its own layer, hence
  // 0, 0, 1, 2.
  EXPECT_EQ(graphic->AddLayerItem(2, new ZEVGLayerItemFont(0, "second", 0xFFFFFFFF, 0, {0, 0, 50, 20})), 0u);
  EXPECT_EQ(graphic->AddLayerItem(1, new ZEVGLayerItemFont(0, "first", 0xFFFFFFFF, 0, {0, 0, 50, 20})), 0u);
  EXPECT_EQ(graphic->AddLayerItem(2, new ZEVGLayerItemFont(0, "third", 0xFF00FF00, 0x25, {1, 2, 3, 4})), 1u);
  EXPECT_EQ(graphic->AddLayerItem(2, new ZEVGLayerItemSprite(0, 0xFFFFFFFF, {0, 0, 1, 1}, 0, 0)), 2u);
  device->ClearCalls();
  graphic->DrawLayers();
  std::vector<std::string> texts;
  for (const auto& c : device->CallsOf("Text")) texts.push_back(std::to_string(c.layer) + c.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"1first", "2second", "2third"}));
  const auto third = device->CallsOf("Text")[2];
  EXPECT_EQ(third.flags, 0x25u);
  EXPECT_EQ(third.color, 0xFF00FF00u);
  EXPECT_EQ(third.rect, (ZEVRect{1, 2, 3, 4}));
  EXPECT_TRUE(device->CallsOf("Sprite").empty());  // texture 0 draws nothing
  // Layers 0, 1 and 2 are font layers and each begins a sprite batch, even layer 0 with nothing
  // queued; the line layer begins a line batch instead.
  EXPECT_EQ(device->CallsOf("SpriteBegin").size(), 3u);
  EXPECT_EQ(device->CallsOf("LineBegin").size(), 1u);
  // Drawing empties the queues, so a frame has to queue all its items again.
  for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(graphic->GetGLayer(n)->GetItemCount(), 0u);
  EXPECT_EQ(RaisedCode([&] { graphic->AddLayerItem(4, new ZEVGLayerItemFont(0, "x", 0, 0, {})); }), kExcInvalidRecord);
}

TEST_F(GraphicTest, AFailingLayerDropsItsItems) {
  Build();
  graphic->AddLayerItem(0, new ZEVGLayerItemFont(0, "lost", 0xFFFFFFFF, 0, {0, 0, 50, 20}));
  // Only the next SpriteBegin fails. Since no batch was opened, none may be ended, and the second
  // DrawLayers shows that the item was dropped and not kept for a retry.
  device->Script("SpriteBegin", {plat::kGfxFail});
  graphic->DrawLayers();
  EXPECT_EQ(graphic->GetGLayer(0)->GetItemCount(), 0u);
  EXPECT_TRUE(device->CallsOf("Text").empty());
  EXPECT_TRUE(device->CallsOf("SpriteEnd").empty());
  graphic->DrawLayers();
  EXPECT_TRUE(device->CallsOf("Text").empty());
}

TEST_F(GraphicTest, ResourceTablesLoadWithBuiltInEntriesFirst) {
  Build();
  EXPECT_EQ(graphic->GetGLayerCount(), 1u);
  EXPECT_EQ(graphic->GetGLayer(0)->GetKind(), ZEVGLayer::kFont);
  EXPECT_EQ(graphic->GetFontCount(), 1u);
  // The device numbers its fonts from 1, so the engine's font 0 is font 1 there.
  EXPECT_EQ(device->FontOf(1)->height, 16);
  EXPECT_EQ(graphic->GetTextureCount(), 1u);
  // Texture 0 is an entry without an image, which lets number 0 stand for no texture.
  EXPECT_FALSE(graphic->GetTexture(0)->IsLoaded());
  EXPECT_EQ(graphic->GetVertexBuffCount(), 1u);
}

TEST_F(GraphicTest, UnknownTypesAreRefused) {
  for (const char* text : {"STRUCT GLayer = { STRUCT L1 = { STRING Type = \"sprite\"; }; };",
                           "STRUCT Vertex = { STRUCT V1 = { STRING Type = \"PT\"; NUMBER Num = 4; NUMBER Usage = 0; "
                           "NUMBER Pool = 1; NUMBER IndexNum = 0; }; };"}) {
    EXPECT_EQ(RaisedCode([&] { Build(text); }), kExcMalformed) << text;
    // A refused Build leaves its parsed tables behind; they must go before the next text is tried.
    Unbuild();
  }
}

}  // namespace
