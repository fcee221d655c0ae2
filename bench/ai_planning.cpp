// The computer player's costs on the shipped scenarios: whole games between
// two computer-planned gods (one iteration is a game; the counters give the
// median and the slowest planning of one god's turn), and, after the first
// scenario has run for a number of turns (the argument), the snapshot with
// the statistics and the forecast of the other side (what every end-turn
// click costs) and the member candidates of a new party (one trial
// recalculation per free hero).
// Run from anywhere with TARVO_GAME_DIR naming the generated game folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/ZEVRandom.h"
#include "game/ai/AIRuleAccess.h"
#include "game/autoplay/AutoGame.h"
#include "game/autoplay/GameFolder.h"
#include "game/rules/TurnPhase.h"

namespace {

GameFolder& Folder() {
  static GameFolder folder;
  return folder;
}

std::unique_ptr<AutoGame> GameAtTurn(int32_t turns) {
  GameFolder& folder = Folder();
  folder.LoadScenario(folder.FirstScenario());
  ZEVRandom::Seed(1);
  auto game = std::make_unique<AutoGame>([](int32_t) { return std::string("%d"); });
  while (!game->IsOver() && WorldTurn() <= turns) game->Step();
  return game;
}

void SetCounters(benchmark::State& state, Rule& rule) {
  state.counters["heroes"] = double(Heroes(rule).size());
  state.counters["parties"] = double(Parties(rule).size());
}

// A whole game on scenario N (the argument, from 0), the computer players
// timed (processor time) at every planning phase.
void BM_WholeGame(benchmark::State& state) {
  const std::string scenario = Folder().Scenarios().at(size_t(state.range(0)));
  std::vector<double> plans;  // ms per god's turn
  int64_t turns = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    Folder().LoadScenario(scenario);
    ZEVRandom::Seed(seed++);
    AutoGame game([](int32_t) { return std::string("%d"); });
    Rule& rule = game.GetRule();
    while (!game.IsOver()) {
      if (!rule.Step() || WorldPhase() != PhasePlanning) continue;
      for (int32_t god : {1, 2}) {
        const std::clock_t start = std::clock();
        game.Player(god).Prepare();
        game.Player(god).PlanTurn();
        plans.push_back(double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC);
      }
      ++turns;
    }
  }
  std::sort(plans.begin(), plans.end());
  state.counters["turns/game"] = double(turns) / double(state.iterations());
  state.counters["plan_median_ms"] = plans.empty() ? 0 : plans[plans.size() / 2];
  state.counters["plan_max_ms"] = plans.empty() ? 0 : plans.back();
}
BENCHMARK(BM_WholeGame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_SnapshotAndForecast(benchmark::State& state) {
  auto game = GameAtTurn(int32_t(state.range(0)));
  for (auto& party : Parties(game->GetRule())) party->Option = 0;  // nothing moves
  AI& ai = game->Player(1);
  for (auto _ : state) {
    ai.Prepare();
    ai.PlanAutoMoves();
  }
  SetCounters(state, game->GetRule());
}
BENCHMARK(BM_SnapshotAndForecast)->Arg(1)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_MemberCandidates(benchmark::State& state) {
  auto game = GameAtTurn(int32_t(state.range(0)));
  AI& ai = game->Player(1);
  ai.Prepare();
  GodPlan& god = *ai.FindOwnGodPlan();
  PartyData trial;
  for (auto _ : state) {
    ai.ListPartyMemberCandidates(god, trial);
    benchmark::DoNotOptimize(god.MemberCandidates.data());
  }
  SetCounters(state, game->GetRule());
}
BENCHMARK(BM_MemberCandidates)->Arg(1)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
