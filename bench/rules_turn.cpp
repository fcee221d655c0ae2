// One whole turn of the rules (resolution, end of turn, start of the next),
// every iteration on a fresh copy of the same state, so every one times a
// living world: a computer game of the first shipped scenario (seed 1) at
// the resolution of the turn given, and the shipped scenario crowded with
// the number of heroes given, in parties of four.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchWorld.h"
#include "engine/core/ZEVException.h"
#include "game/autoplay/AutoGame.h"
#include "game/rules/Report.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhase.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

void TimeTurns(benchmark::State& state, const SavedWorld& saved) {
  std::unique_ptr<Rule> rule;
  size_t records = 0;
  try {
    for (auto _ : state) {
      state.PauseTiming();
      saved.Restore(rule);
      ZEVRandom::Seed(1);
      state.ResumeTiming();
      rule->Step();  // resolution
      rule->Step();  // end of turn
      rule->Step();  // start of the next
      records = rule->report->Records().size();
    }
  } catch (const ZEVException& e) {
    state.SkipWithError(e.message);
    return;
  }
  state.counters["records"] = double(records);
  state.counters["heroes"] = double(rule->heroes.size());
  state.counters["parties"] = double(rule->parties.size());
}

void BM_GameTurn(benchmark::State& state) {
  const int32_t turn = int32_t(state.range(0));
  bench::Folder().LoadScenario(bench::Folder().FirstScenario());
  ZEVRandom::Seed(1);
  AutoGame game([](int32_t no) { return bench::Folder().Text(no); });
  while (!game.IsOver() && (World().Turn->value < turn || World().Phase->value != PhaseResolution)) game.Step();
  if (game.IsOver()) return state.SkipWithError("the game ended before that turn");
  const SavedWorld saved(game.GetRule());
  TimeTurns(state, saved);
}
// A short minimum: each iteration also loads the saved state, untimed.
BENCHMARK(BM_GameTurn)->Arg(5)->Arg(20)->MinTime(0.1)->Unit(benchmark::kMillisecond);

void BM_CrowdedTurn(benchmark::State& state) {
  std::unique_ptr<Rule> rule = LoadWorldWithHeroes(static_cast<int>(state.range(0)) / 2);
  World().Power->value = 0;
  World().Turn->value = 1;
  World().MaxTurn->value = 1000;
  World().Phase->value = PhaseResolution;
  const SavedWorld saved(*rule);
  TimeTurns(state, saved);
}
BENCHMARK(BM_CrowdedTurn)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
