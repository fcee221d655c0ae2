// The planning windows on the headless screen over the first shipped
// scenario: opening the heaviest window (the hero list) and refreshing it
// with 4,000 heroes (a frame is 16 ms), and opening and closing every
// window 100 times, after which the live widgets and the pools' used
// blocks must be where they started. The game's files are copied to the
// scratch folder.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchEngine.h"
#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVMemMng.h"
#include "engine/core/ZEVRandom.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/autoplay/HeadlessScreen.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhase.h"

namespace {

constexpr int kHeroes = 4000;

// The screen in the first planning phase of a local game, in a scratch
// folder holding a copy of the game's data.
HeadlessScreen& Screen() {
  static std::unique_ptr<HeadlessScreen> screen = [] {
    setenv("TARVO_HEADLESS", "1", 1);
    bench::StartEngine();  // in the scratch folder
    HeadlessScreen::CopyGameData(bench::GameDir());
    auto made = std::make_unique<HeadlessScreen>();
    ZEVRandom::Seed(1);
    made->StartGame(GameSettings{});
    if (!made->RunToPhase(PhasePlanning)) abort();
    return made;
  }();
  return *screen;
}

// The first `count` heroes of the local god, made as they are first needed.
std::vector<uint32_t> Heroes(int count) {
  HeadlessScreen& s = Screen();
  Rule& rule = s.GetRule();
  GodRec& god = rule.GetGod(1);
  const uint32_t key = *god.JobFilter.begin();
  std::vector<uint32_t> ids;
  rule.ListHeroesOfSide(ids, 1, false);
  while (int(ids.size()) < count) {
    god.ReliPt->value = 99999999;
    ids.push_back(rule.MakeHero(1, "hero", int32_t(key & 0xFFFF), int32_t(key >> 16), 0, 0, 0));
  }
  ids.resize(size_t(count));
  return ids;
}

void BM_HeroListOpen(benchmark::State& state) {
  HeadlessScreen& s = Screen();
  const std::vector<uint32_t> heroes = Heroes(int(state.range(0)));
  for (auto _ : state) {
    s.screen->CloseAllWindows();
    s.ui->Update();
    s.screen->heroWnd.IdList = heroes;
    s.screen->OpenWindow(s.screen->heroWnd);
  }
  s.screen->CloseAllWindows();
  s.Frame();
  state.counters["heroes"] = double(heroes.size());
}
BENCHMARK(BM_HeroListOpen)->Arg(100)->Arg(500)->Arg(kHeroes)->Unit(benchmark::kMillisecond);

void BM_HeroListRefresh(benchmark::State& state) {
  HeadlessScreen& s = Screen();
  s.screen->heroWnd.IdList = Heroes(int(state.range(0)));
  s.screen->OpenWindow(s.screen->heroWnd);
  for (auto _ : state) {
    s.screen->heroWnd.Refresh();
    s.ui->Update();
  }
  s.screen->CloseAllWindows();
  s.Frame();
}
BENCHMARK(BM_HeroListRefresh)->Arg(100)->Arg(500)->Arg(kHeroes)->Unit(benchmark::kMillisecond);

void BM_OpenAndCloseEveryWindow(benchmark::State& state) {
  HeadlessScreen& s = Screen();
  Interface& screen = *s.screen;
  s.screen->heroWnd.IdList = Heroes(20);
  BaseWnd* windows[] = {&screen.areaWnd,    &screen.areaDtlWnd, &screen.heroWnd,      &screen.heroMakWnd,
                        &screen.heroDtlWnd, &screen.partyWnd,   &screen.partyDtlWnd,  &screen.partyOrgWnd,
                        &screen.facWnd,     &screen.reportWnd,  &screen.reportDtlWnd, &screen.miracleWnd,
                        &screen.sysMenuWnd};
  s.GetRule().ListValidAreas(screen.areaWnd.IdList);
  const auto openAndCloseEach = [&] {
    for (BaseWnd* window : windows) {
      screen.OpenWindow(*window);
      screen.CloseAllWindows();
      s.Frame();
    }
  };
  // A first round outside the count: what grows once and is then reused
  // (a table's capacity, a text drawn the first time) is no leftover.
  openAndCloseEach();
  const uint32_t widgets = ZEVBase::InstanceCount();
  const uint64_t blocks = ZEVMemMng::UsedBlocks();
  for (auto _ : state) {
    for (int round = 0; round < 100; ++round) openAndCloseEach();
  }
  // Counted before the counters are set: they allocate blocks of their own.
  const double objectsLeft = double(ZEVBase::InstanceCount()) - double(widgets);
  const double blocksLeft = double(ZEVMemMng::UsedBlocks()) - double(blocks);
  state.counters["objects_left"] = objectsLeft;
  state.counters["blocks_left"] = blocksLeft;
  if (objectsLeft != 0 || blocksLeft != 0)
    state.SkipWithError("opening and closing the windows left objects or blocks behind");
}
BENCHMARK(BM_OpenAndCloseEveryWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
