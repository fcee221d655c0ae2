// One whole turn (planning done, resolution, end of turn, start of the next)
// on the shipped scenario, with growing numbers of heroes in parties of four.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchWorld.h"
#include "engine/core/ZEVException.h"
#include "game/rules/Report.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhases.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

void WholeTurn(benchmark::State& state) {
  std::unique_ptr<Rule> rule = LoadWorldWithHeroes(static_cast<int>(state.range(0)) / 2);
  SceWorld& world = ZEVAppDBAcs::GetInstance().SCEWORLD;
  TurnPhases phases(*rule);
  try {
    for (auto _ : state) {
      state.PauseTiming();
      world.Power->value = 0;
      world.Turn->value = 1;
      world.MaxTurn->value = 1000;
      world.Phase->value = PhaseResolution;
      state.ResumeTiming();
      phases.Step();  // resolution
      phases.Step();  // end of turn
      phases.Step();  // start of the next
      state.PauseTiming();
      state.counters["records"] = static_cast<double>(rule->report->Records().size());
      rule->report->Clear();
      state.ResumeTiming();
    }
  } catch (const ZEVException& e) {
    // A turn with more than 4096 report records runs out of report IDs.
    state.SkipWithError(e.message);
  }
  state.counters["heroes"] = static_cast<double>(rule->heroes.size());
  state.counters["parties"] = static_cast<double>(rule->parties.size());
}

}  // namespace

BENCHMARK(WholeTurn)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
