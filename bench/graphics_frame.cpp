// Frame cost of the graphics layers: N items a frame (a third each of
// sprites, texts and nine-slice frames) on the recording device and on
// SDL's software renderer off screen; glyph rasterisations are counted to
// show the cache at work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "bench/ParseText.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVGLayerItem3DSprite.h"
#include "engine/graphics/ZEVGLayerItemFont.h"
#include "engine/graphics/ZEVGLayerItemSprite.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVSysDBAcs.h"
#include "engine/graphics/ZEVVertexBuff.h"
#include "engine/graphics/ZEVVertexIF.h"
#include "engine/graphics/ZEVVertexPLT.h"
#include "engine/graphics/ZEVWindow.h"
#include "platform/headless/HeadlessGfxDevice.h"
#include "platform/sdl/SdlGfxDevice.h"

namespace {

// The data bases, the texture and the window, once per process.
void Prepare() {
  static bool done = false;
  // The library calls a benchmark function more than once, for each argument and while it settles
  // the iteration count, so later calls must find the set-up already made.
  if (done) return;
  done = true;
  setenv("TARVO_HEADLESS", "1", 1);  // the window only holds its size here
  // Moves the current folder to the scratch folder, so it comes before the relative file names
  // below are written.
  bench::StartEngine();
  ZEVDBMng::GetInstance();
  // Texture T1 below names this bitmap, so the file is written first.
  ZEVBitmap(64, 64, 32).Save("bench.bmp");
  ParseText(
      "bench_system.zdb",
      "STRUCT Window = { NUMBER XPosi = -1; NUMBER YPosi = -1; NUMBER Width = 1024; NUMBER Height = 768; "
      "NUMBER FullScreen = 0; STRING Caption = \"bench\"; STRING ClassName = \"Bench\"; };\n"
      "STRUCT Graphic = { NUMBER VSyncWait = 0; NUMBER HALEnable = 0; NUMBER HVPEnable = 0; NUMBER ColorFormat = 32; "
      "NUMBER OutputCaps = 0; };\nSTRUCT Network = { NUMBER Port = 2345; };\n",
      "systemdb");
  // The layer types match what RunFrames adds: frames to layer 1, sprites to 2, texts to 3.
  ParseText(
      "bench_resource.zdb",
      "STRUCT GLayer = { STRUCT L1 = { STRING Type = \"SPRITE_3D\"; }; STRUCT L2 = { STRING Type = \"SPRITE\"; }; "
      "STRUCT L3 = { STRING Type = \"FONT\"; }; };\n"
      "STRUCT Font = { STRUCT F1 = { NUMBER Height = 12; NUMBER Weight = 0; STRING Face = \"ＭＳ ゴシック\"; }; };\n"
      "STRUCT Texture = { STRUCT T1 = { NUMBER Load = 1; STRING FileName = \"bench.bmp\"; NUMBER ColorKey = 0; "
      "NUMBER Usage = 0; NUMBER Format = 21; NUMBER Pool = 1; NUMBER Filter = 1; }; };\n",
      "resourcedb");
  // Constructed only after both data bases are parsed; as statics they outlive the graphics object
  // of each run.
  static ZEVSysDBAcs sys;
  static ZEVWindow window;
}

// sdl and recorder are plain pointers to the same object as device, or null; the caller's shared
// pointer keeps it alive.
void RunFrames(benchmark::State& state, std::shared_ptr<plat::GfxDevice> device, plat::SdlGfxDevice* sdl,
               plat::HeadlessGfxDevice* recorder) {
  Prepare();
  ZEVGraphic graphic(device);
  // An argument of 300 gives 100 items of each kind; a remainder would be dropped, hence items * 3
  // in the total below.
  const int items = int(state.range(0)) / 3;
  // Taken before the loop adds its own buffers, so item i uses buffer firstBuffer + i. The buffers
  // are made outside the timing and refilled every frame.
  const uint32_t firstBuffer = graphic.GetVertexBuffCount();
  for (int i = 0; i < items; ++i) {
    auto* buffer = new ZEVVertexBuff;
    buffer->Create(16, 0, 1, 54);
    graphic.AddVertexBuff(buffer);
  }
  ZEVVertexIF<ZEVVertexPLT> writer;
  for (auto _ : state) {
    graphic.BeginFrame();
    for (int i = 0; i < items; ++i) {
      // Spreads the items, the same way in every frame: i = 30 gives 1110 % 960 = 150 and 1590 %
      // 720 = 150. The limits keep a 64 x 48 frame inside 1024 x 768.
      const int32_t x = (i * 37) % 960, y = (i * 53) % 720;
      graphic.AddLayerItem(2, new ZEVGLayerItemSprite(1, 0xFFFFFFFF, {0, 0, 32, 32}, float(x), float(y)));
      graphic.AddLayerItem(3, new ZEVGLayerItemFont(1, "部隊の移動 Move", 0xFFFFFFFF, 0, {x, y, x + 120, y + 14}));
      writer.SetFrame(0xFFFFFFFF, {0, 0, 64, 64}, firstBuffer + uint32_t(i), 1, 8, 8, {x, y, x + 64, y + 48});
      graphic.AddLayerItem(1, new ZEVGLayerItem3DSprite(firstBuffer + uint32_t(i), 1));
    }
    graphic.DrawLayers();
    graphic.EndFrame();
    if (recorder) recorder->ClearCalls();  // the record would grow without end
  }
  state.SetItemsProcessed(state.iterations() * items * 3);
  // A total for the run, not per frame: the text never changes, so it should not grow with the
  // frame count.
  if (sdl) state.counters["glyphs_rasterised"] = double(sdl->GlyphsRendered());
}

void BM_FrameHeadless(benchmark::State& state) {
  auto recorder = std::make_shared<plat::HeadlessGfxDevice>();
  RunFrames(state, recorder, nullptr, recorder.get());
}

void BM_FrameSdlSoftware(benchmark::State& state) {
  // The same size as the Window record in Prepare.
  std::shared_ptr<plat::SdlGfxDevice> sdl = plat::SdlGfxDevice::OffScreen(1024, 768);
  RunFrames(state, sdl, sdl.get(), nullptr);
}

}  // namespace

// Two sizes ten times apart help tell the fixed cost of a frame from the cost per item.
BENCHMARK(BM_FrameHeadless)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSdlSoftware)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
