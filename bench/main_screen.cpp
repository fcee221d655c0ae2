// The main screen of the game scene on the shipped game folder: its start
// with no chip cache (every chip cut, shaded and written) and with a valid
// one; the CPU time of a frame with a planning window and the tool tip open
// on the recording device, and on the real backend (run under Xvfb: also
// the median and 95th percentile of 300 such frames at 1024 x 768 with
// HALEnable 0 and VSyncWait 0); and the resident memory over 20 starts of
// the main screen in one process. Run from anywhere with TARVO_GAME_DIR
// naming the generated game folder; the chips go to a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVSysDBAcs.h"
#include "engine/graphics/ZEVTexture.h"
#include "engine/graphics/ZEVWindow.h"
#include "engine/sound/ZEVMusic.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/app/GameSession.h"
#include "game/autoplay/GameFolder.h"
#include "game/screen/AreaTips.h"
#include "game/screen/Interface.h"
#include "game/screen/ToolTip.h"
#include "platform/common/Backend.h"
#include "platform/common/Files.h"
#include "platform/common/MainWindow.h"
#include "platform/headless/HeadlessGfxDevice.h"
#include "platform/headless/HeadlessMainWindow.h"

namespace fs = std::filesystem;

namespace {

double NowMs() {
  std::timespec t{};
  std::timespec_get(&t, TIME_UTC);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The game folder's data and the managers, built in the game folder (the
// resources read their files there); the work goes on in a scratch folder
// with its own DATA\tmp, so the chip files never land in the build.
struct Game {
  Game() {
    ZEVDBMng& db = ZEVDBMng::GetInstance();
    if (!db.FindRecord("systemdb", ZEV_DBREC_ANY, false)) db.ParseFile("system.zdb", "systemdb");
    if (!plat::IsHeadless()) {
      // The real backend at full speed, as the frame goal asks.
      db.FindRecordAs<ZEVDBRecordNumber>("systemdb.Window.Width")->value = 1024;
      db.FindRecordAs<ZEVDBRecordNumber>("systemdb.Window.Height")->value = 768;
      db.FindRecordAs<ZEVDBRecordNumber>("systemdb.Graphic.HALEnable")->value = 0;
      db.FindRecordAs<ZEVDBRecordNumber>("systemdb.Graphic.VSyncWait")->value = 0;
    }
    folder.LoadScenario(folder.FirstScenario());
    sys = std::make_unique<ZEVSysDBAcs>();
    window = std::make_unique<ZEVWindow>();
    if (plat::IsHeadless()) {
      device = std::make_shared<plat::HeadlessGfxDevice>();
      graphic = std::make_unique<ZEVGraphic>(device);
    } else {
      graphic = std::make_unique<ZEVGraphic>();
    }
    // The game scene's own textures.
    for (uint32_t no : {5u, 4u}) graphic->GetTexture(no)->Load();
    rsc = std::make_unique<ZEVRscMng>();
    ui = std::make_unique<ZEVUIMng>();
    static char scratch[] = "/tmp/tarvo-bench-XXXXXX";
    if (!mkdtemp(scratch) || !plat::ChangeDir(scratch)) throw std::runtime_error("no scratch folder");
    fs::create_directories("DATA/tmp");
    session = std::make_unique<GameSession>(
        GameSettings{}, [this](int32_t no) { return folder.Text(no); }, view, nullptr);
  }
  ~Game() { ui->CloseAll(); }

  // The tool tip and the main screen as the game scene builds them.
  void Start() {
    toolTip = std::make_unique<ToolTip>();
    screen = std::make_unique<Interface>(*session);
    screen->LocalGod = 1;
    screen->UpdateStatusPanel();
    screen->UpdatePowerPanel();
    screen->UpdateMapColor();
  }
  void Stop() {
    ui->CloseAll();
    screen.reset();
    toolTip.reset();
    ui->Update();
  }
  void Frame() {
    screen->EdgeScroll();
    toolTip->Update();
    graphic->BeginFrame();
    ui->Update();
    ui->Draw();
    graphic->DrawLayers();
    graphic->EndFrame();
    if (device) device->ClearCalls();
  }

  // First of the members: the game folder's data is read from there, from
  // whatever folder the benchmark was started in.
  bool inGameFolder = plat::ChangeDir(bench::GameDir()) || (bench::Fail("no game folder " + bench::GameDir()), false);
  GameFolder folder;
  GameView view;
  std::shared_ptr<plat::HeadlessGfxDevice> device;
  std::unique_ptr<ZEVSysDBAcs> sys;
  std::unique_ptr<ZEVWindow> window;
  std::unique_ptr<ZEVGraphic> graphic;
  std::unique_ptr<ZEVRscMng> rsc;
  std::unique_ptr<ZEVUIMng> ui;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<ToolTip> toolTip;
  std::unique_ptr<Interface> screen;
};

Game& TheGame() {
  static Game game;
  return game;
}

void BM_MainScreenStart(benchmark::State& state) {
  const bool cold = state.range(0) == 0;
  Game& game = TheGame();
  game.Start();  // a cache to begin with
  game.Stop();
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      fs::remove("DATA/tmp/mapbmp.zdb");
      state.ResumeTiming();
    }
    game.Start();
    state.PauseTiming();
    game.Stop();
    state.ResumeTiming();
  }
  state.SetLabel(cold ? "cold: every chip built" : "warm: every chip from the cache");
}
BENCHMARK(BM_MainScreenStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The main screen with a planning window open on the map and the pointer
// resting on a chip, after the 40 frames the tip takes to show.
void StartWithWindowAndTip(Game& game) {
  game.Start();
  game.screen->OpenWindow(game.screen->areaWnd);
  const ZEVUI* map = game.ui->FindUI(Interface::kMapPanel);
  const ZEVUI* chip = map->FindChildByData(23);
  const int32_t x = map->left + chip->left + chip->Width() / 2, y = map->top + chip->top + chip->Height() / 2;
  game.ui->OnMouseMove(x, y);
  if (plat::IsHeadless()) static_cast<plat::HeadlessMainWindow&>(plat::MainWindow::Get()).SetCursor(x, y);
  AreaTip(game.session->GetRule(), ToolTip::Text(), 1, 23);  // what the hover writes
  for (int i = 0; i < 40; ++i) game.Frame();
}

void BM_MainScreenFrame(benchmark::State& state) {
  Game& game = TheGame();
  StartWithWindowAndTip(game);
  for (auto _ : state) game.Frame();
  state.counters["tip_shown"] = game.ui->FindUI(ToolTip::kModel)->Has(kUIVisible) ? 1 : 0;
  game.Stop();
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_MainScreenFramePercentile(benchmark::State& state) {
  Game& game = TheGame();
  StartWithWindowAndTip(game);
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (int i = 0; i < 300; ++i) {
      const double start = NowMs();
      game.Frame();
      times.push_back(NowMs() - start);
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["p50_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[times.size() * 95 / 100];
  state.counters["max_ms"] = times.back();
  state.counters["tip_shown"] = game.ui->FindUI(ToolTip::kModel)->Has(kUIVisible) ? 1 : 0;
  game.Stop();
}
BENCHMARK(BM_MainScreenFramePercentile)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident memory after the second start and after the twentieth.
long ResidentKiB() {
  long pages = 0, resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f && std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  if (f) std::fclose(f);
  return resident * 4;
}

void BM_MainScreenRestarts(benchmark::State& state) {
  Game& game = TheGame();
  long second = 0, last = 0;
  for (auto _ : state) {
    for (int start = 1; start <= 20; ++start) {
      game.Start();
      for (int i = 0; i < 5; ++i) game.Frame();
      game.screen->BuildReports();
      game.Stop();
      if (start == 2) second = ResidentKiB();
    }
    last = ResidentKiB();
  }
  state.counters["rss_after_2_KiB"] = double(second);
  state.counters["rss_after_20_KiB"] = double(last);
  state.counters["growth_KiB"] = double(last - second);
}
BENCHMARK(BM_MainScreenRestarts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
