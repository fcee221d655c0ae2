// Lines per second of the system log (one flush per line), with the level
// switched on and with it masked off.
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "engine/core/ZEVLog.h"

namespace {

void BM_LogLine(benchmark::State& state) {
  bench::StartEngine();
  SetLogMask(0xFFFFFFFFu);
  int i = 0;
  for (auto _ : state) ZEV_LOG(LOG_DEBUG_H, "table %s row %d loaded", "Hero", ++i);
  state.SetItemsProcessed(state.iterations());
}

void BM_LogLineMaskedOff(benchmark::State& state) {
  bench::StartEngine();
  SetLogMask(~(1u << LOG_DEBUG_H));
  int i = 0;
  for (auto _ : state) ZEV_LOG(LOG_DEBUG_H, "table %s row %d loaded", "Hero", ++i);
  state.SetItemsProcessed(state.iterations());
  SetLogMask(0xFFFFFFFFu);
}

}  // namespace

BENCHMARK(BM_LogLine);
BENCHMARK(BM_LogLine)->Threads(4)->UseRealTime();
BENCHMARK(BM_LogLineMaskedOff);
