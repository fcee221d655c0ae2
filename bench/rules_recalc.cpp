// Recalculation of the whole world on the shipped scenario with growing
// numbers of heroes, in parties of four.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchWorld.h"

namespace {

void RecalcWorld(benchmark::State& state) {
  std::unique_ptr<Rule> rule = LoadWorldWithHeroes(static_cast<int>(state.range(0)) / 2);
  for (auto _ : state) rule->RecalcWorld();
  state.counters["heroes"] = static_cast<double>(rule->heroes.size());
  state.counters["parties"] = static_cast<double>(rule->parties.size());
}

}  // namespace

BENCHMARK(RecalcWorld)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
