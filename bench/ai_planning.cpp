// The computer player's costs on the first shipped scenario, after the game
// has run for a number of turns between two computer-planned gods (the
// benchmark's argument): the snapshot with the statistics and the forecast of
// the other side (what every end-turn click costs), and the member candidates
// of a new party (one trial recalculation per free hero).
// Run from anywhere with TARVO_GAME_DIR naming the generated game folder.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/ZEVRandom.h"
#include "game/ai/AIRuleAccess.h"
#include "game/ai/AutoGame.h"
#include "game/ai/GameFolder.h"

namespace {

std::unique_ptr<AutoGame> GameAtTurn(int32_t turns) {
  static GameFolder folder;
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
