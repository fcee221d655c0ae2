// Frame cost of the user interface: a window holding a list of N button
// rows, each frame an update, a draw and the layers drawn on the recording
// device, and separately the pointer routed over the rows (hit testing).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchEngine.h"
#include "bench/ParseText.h"
#include "engine/core/StrFormat.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVSysDBAcs.h"
#include "engine/graphics/ZEVWindow.h"
#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIMng.h"
#include "platform/headless/HeadlessGfxDevice.h"

namespace {

// A frame design, a button design with buffers for 512 rows, a list
// design; model 1 a window with list 2, model 2 a row button.
void Prepare() {
  // The benchmark library may call a benchmark function several times while it settles the
  // iteration count, and both benchmarks call this one. The flag keeps the engine start and the
  // parsing to one run per process. It is a plain bool, so the first call must not come from two
  // threads at once.
  static bool done = false;
  if (done) return;
  done = true;
  // Set before the engine starts; the last argument replaces a value already in the environment.
  setenv("TARVO_HEADLESS", "1", 1);
  bench::StartEngine();
  ZEVDBMng::GetInstance();
  // The picture file is written before the resource text below names it as texture T1; its 64 by
  // 64 pixels are the size picture P1 takes.
  ZEVBitmap(64, 64, 32).Save("bench_ui.bmp");
  ParseText(
      "bench_ui_system.zdb",
      "STRUCT Window = { NUMBER XPosi = -1; NUMBER YPosi = -1; NUMBER Width = 1024; NUMBER Height = 768; "
      "NUMBER FullScreen = 0; STRING Caption = \"bench\"; STRING ClassName = \"Bench\"; };\n"
      "STRUCT Graphic = { NUMBER VSyncWait = 0; NUMBER HALEnable = 0; NUMBER HVPEnable = 0; NUMBER ColorFormat = 32; "
      "NUMBER OutputCaps = 0; };\nSTRUCT Network = { NUMBER Port = 2345; };\n",
      "systemdb");
  // Fields shared by the three designs, spliced into the text below. The first literal there is
  // wrapped in std::string because two character pointers cannot be joined with +.
  const char* frame = "NUMBER PictNo = 1; NUMBER FrameW = 4; NUMBER FrameH = 4;";
  ParseText(
      "bench_ui_resource.zdb",
      std::string(
          "STRINGARRAY Text[] = { \"row\" };\n"
          "STRUCT GLayer = { STRUCT L1 = { STRING Type = \"SPRITE_3D\"; }; STRUCT L2 = { STRING Type = \"FONT\"; }; };\n"
          "STRUCT Font = { STRUCT F1 = { NUMBER Height = 12; NUMBER Weight = 0; STRING Face = \"UI\"; }; };\n"
          "STRUCT Texture = { STRUCT T1 = { NUMBER Load = 1; STRING FileName = \"bench_ui.bmp\"; NUMBER ColorKey = 0; "
          "NUMBER Usage = 0; NUMBER Format = 21; NUMBER Pool = 1; NUMBER Filter = 1; }; };\n"
          "STRUCT Pict = { STRUCT P1 = { NUMBER TextureNo = 1; NUMBER XOffset = 0; NUMBER YOffset = 0; "
          "NUMBER Width = 64; NUMBER Height = 64; NUMBER Color = 0xFFFFFFFF; }; };\n"
          "STRUCT UIDesign = {\n  STRUCT D1 = { NUMBER ID = 1; STRING Type = \"FRAME\"; ") +
          frame + " NUMBER VertexNum = 8; };\n  STRUCT D2 = { NUMBER ID = 2; STRING Type = \"BUTTON\"; " + frame +
          " NUMBER VertexNum = 512; NUMBER FontNo = 1; NUMBER Style = 0; NUMBER OverVertexNum = 512; };\n"
          "  STRUCT D3 = { NUMBER ID = 3; STRING Type = \"LIST\"; " +
          frame +
          " NUMBER VertexNum = 2; NUMBER SBarUBtnDesNo = 2; NUMBER SBarDBtnDesNo = 2; NUMBER SBarCBtnDesNo = 2; "
          "NUMBER SBarFrameDesNo = 1; NUMBER SBarW = 16; NUMBER SBarUDBtnH = 16; NUMBER SBarCBtnH = 16; };\n};\n"
          "STRUCT UIModel = {\n"
          "  STRUCT M1 = { NUMBER ID = 1; STRING Type = \"FRAME\"; NUMBER DesignNo = 1; NUMBER Left = 0; NUMBER Top = 0; "
          "NUMBER Right = 1024; NUMBER Bottom = 768; NUMBER GLayerNo = 1;\n"
          "    STRUCT L = { NUMBER ID = 2; STRING Type = \"LIST\"; NUMBER DesignNo = 3; NUMBER Left = 8; NUMBER Top = 8; "
          "NUMBER Right = 1016; NUMBER Bottom = 760; NUMBER GLayerNo = 1; }; };\n"
          "  STRUCT M2 = { NUMBER ID = 3; STRING Type = \"BUTTON\"; NUMBER DesignNo = 2; NUMBER Left = 0; NUMBER Top = 0; "
          "NUMBER Right = 900; NUMBER Bottom = 1; NUMBER GLayerNo = 1; NUMBER TextGLayerNo = 2; NUMBER TextNo = 1; "
          "NUMBER Color = 0xFFFFFFFF; };\n};\n",
      "resourcedb");
  // Function statics, made on the one pass that gets this far and kept until the process exits, so
  // they outlive each Screen.
  static ZEVSysDBAcs sys;
  static ZEVWindow window;
}

// Members are built in the order declared and destroyed in reverse, so the interface goes first
// and the device reference last. Run Prepare first: the constructor opens models that its text
// defines.
struct Screen {
  explicit Screen(int rows) : device(std::make_shared<plat::HeadlessGfxDevice>()), graphic(device) {
    // Child 2 is the list inside model 1. The cast gives null for another type, and the loop below
    // uses the pointer unchecked.
    list = dynamic_cast<ZEVUIList*>(ui.OpenUI(1)->FindChild(2));
    // Row height 1 so that every row stays in view and draws.
    for (int i = 0; i < rows; ++i) list->Instantiate(2, uint32_t(i));
    // The list spans 8 to 760, which is 752 pixels, so 512 rows of height 1 fit.
    list->Relayout();
  }
  std::shared_ptr<plat::HeadlessGfxDevice> device;
  ZEVGraphic graphic;
  ZEVRscMng rsc;
  ZEVUIMng ui;
  ZEVUIList* list = nullptr;
};

void Frame(Screen& screen) {
  screen.ui.Update();
  screen.ui.Draw();
  screen.graphic.DrawLayers();
}

// The sprites, triangle lists and texts a frame sent to the device.
int64_t DrawItems(const plat::HeadlessGfxDevice& device) {
  // Each comparison adds 0 or 1; calls with other names are not counted.
  int64_t n = 0;
  for (const auto& call : device.Calls()) n += call.op == "Sprite" || call.op == "Triangles" || call.op == "Text";
  return n;
}

void BM_UIFrame(benchmark::State& state) {
  Prepare();
  Screen screen(int(state.range(0)));
  for (auto _ : state) {
    Frame(screen);
    // The device records each call, so without this the record would grow with the iterations. The
    // clearing is part of the measured time.
    screen.device->ClearCalls();
  }
  // The loop leaves the record empty, so one untimed frame is drawn to be counted.
  Frame(screen);  // every frame draws the same
  const int64_t items = DrawItems(*screen.device);
  screen.device->ClearCalls();
  state.SetItemsProcessed(state.iterations() * items);
  state.counters["draw_items"] = double(items);
}
// 512 is also the row count the button design's buffers are sized for.
BENCHMARK(BM_UIFrame)->Arg(16)->Arg(128)->Arg(512);

void BM_UIPointer(benchmark::State& state) {
  Prepare();
  Screen screen(int(state.range(0)));
  int32_t y = 12;
  for (auto _ : state) {
    screen.ui.OnMouseMove(100, y);
    // The offset from 12 moves on by 19 modulo the row count: with 16 rows y runs 12, 15, 18, 21.
    // As 19 shares no factor with 16, 128 or 512, each offset is visited before one repeats, and y
    // stays below 12 plus the row count.
    y = 12 + (y + 7) % int32_t(state.range(0));
  }
}
BENCHMARK(BM_UIPointer)->Arg(16)->Arg(128)->Arg(512);

}  // namespace
