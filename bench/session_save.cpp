// The autosave and the plan of god 2 in a local game on the longest shipped
// scenario, both gods planned by the computer, at the start of turn 1, 50
// and 100 (the benchmark's argument), in the game of the first seed from 1
// that gets there: the time of a whole autosave (every hero and party
// written into the scenario, the scenario dumped as text and put in place)
// and of writing the plan as text, with their sizes. The files go to the
// scratch folder.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/BenchEngine.h"
#include "engine/core/ZEVRandom.h"
#include "engine/db/ZEVDBMng.h"
#include "game/app/GameSession.h"
#include "game/app/NetExchangeFile.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhase.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "platform/common/Files.h"

namespace {

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

struct Game {
  GameView view;
  std::unique_ptr<GameSession> session;
};

constexpr uint32_t kSeedsTried = 100;

// Loads the scenario from the game folder, then works in the scratch folder.
void LoadInScratch() {
  static const std::string scenario = bench::Folder().Scenarios().back();
  plat::ChangeDir(bench::GameDir());
  bench::Folder().LoadScenario(scenario);
  plat::ChangeDir(bench::ScratchDir());
}

// A local game whose player's god the computer plans too, at the start of
// the turn: that of the first seed from 1 whose game gets there; null when
// none of the seeds tried does.
std::unique_ptr<Game> GameAtTurn(int32_t turn, uint32_t& seed) {
  static std::map<int32_t, uint32_t> found;  // the search is not made twice
  for (seed = found.count(turn) ? found[turn] : 1; seed <= kSeedsTried; ++seed) {
    LoadInScratch();
    ZEVRandom::Seed(seed);
    auto game = std::make_unique<Game>();
    game->session = std::make_unique<GameSession>(
        GameSettings{}, [](int32_t no) { return bench::Folder().Text(no); }, game->view, nullptr);
    GameSession& session = *game->session;
    while (World().Phase->value != PhaseGameOver &&
           (World().Turn->value < turn || World().Phase->value != PhaseStartTurn)) {
      if (World().Phase->value == PhasePlanning && !session.GetRule().GetGod(1).PlanDone) {
        session.LocalPlayer().PlanTurn();
        session.CommitPlan(1);
      }
      session.Update();
    }
    if (World().Phase->value == PhaseGameOver) continue;
    found[turn] = seed;
    return game;
  }
  return nullptr;
}

void SetCounters(benchmark::State& state, Game& game, size_t bytes, uint32_t seed) {
  state.counters["turn"] = double(World().Turn->value);
  state.counters["seed"] = double(seed);
  state.counters["heroes"] = double(game.session->GetRule().heroes.size());
  state.counters["parties"] = double(game.session->GetRule().parties.size());
  state.counters["bytes"] = double(bytes);
}

void BM_Autosave(benchmark::State& state) {
  uint32_t seed = 0;
  auto game = GameAtTurn(int32_t(state.range(0)), seed);
  if (!game) return state.SkipWithError("no game of the seeds tried gets to that turn");
  for (auto _ : state) game->session->SaveContinue();
  SetCounters(state, *game, NetExchangeFile::ReadBytes(GameSession::kContinueFile).size(), seed);
}
BENCHMARK(BM_Autosave)->Arg(1)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PlanText(benchmark::State& state) {
  uint32_t seed = 0;
  auto game = GameAtTurn(int32_t(state.range(0)), seed);
  if (!game) return state.SkipWithError("no game of the seeds tried gets to that turn");
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  size_t bytes = 0;
  for (auto _ : state) {
    game->session->GetRule().WritePlan(2);
    bytes = db.DumpTextString("send").size();
    db.DeleteRecord("send", false);
  }
  SetCounters(state, *game, bytes, seed);
}
BENCHMARK(BM_PlanText)->Arg(1)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
