// Lines per second of the system log (one flush per line), with the level
// switched on and with it masked off.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVSysConfig.h"

namespace {

void OpenScratchLog() {
  static bool opened = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "tarvo-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    std::snprintf(RootDirectory, sizeof RootDirectory, "%s", dir.c_str());
    OpenSysLog();
    return true;
  }();
  (void)opened;
}

void BM_LogLine(benchmark::State& state) {
  OpenScratchLog();
  SetLogMask(0xFFFFFFFFu);
  int i = 0;
  for (auto _ : state) ZEV_LOG(LOG_DEBUG_H, "table %s row %d loaded", "Hero", ++i);
  state.SetItemsProcessed(state.iterations());
}

void BM_LogLineMaskedOff(benchmark::State& state) {
  OpenScratchLog();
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
