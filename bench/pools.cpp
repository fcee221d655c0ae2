// Memory-block pools against the C library's malloc, on one thread and on
// four, with the mix of small sizes the engine allocates most.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVMemMng.h"
#include "engine/core/ZEVSysConfig.h"

namespace {

class Engine : public ZEVBase {};

// Starts the engine once, with the default pool table, in a scratch folder.
void EnsureEngine() {
  static bool started = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "tarvo-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    std::filesystem::current_path(dir);
    ZEVSysConfig c = ZEVSysConfig::Defaults();
    std::memcpy(c.header, "ZEVH", 4);
    std::memcpy(c.footer, "ZEVF", 4);
    std::ofstream(dir + "/syscfg.cfg", std::ios::binary).write(reinterpret_cast<const char*>(&c), sizeof c);
    new Engine;  // kept for the whole run
    return true;
  }();
  (void)started;
}

constexpr size_t kSizes[] = {16, 24, 40, 60, 100, 200, 24, 480};
constexpr int kBatch = 64;

template <class Alloc, class Free>
void AllocFreeBatch(benchmark::State& state, Alloc alloc, Free release) {
  void* held[kBatch];
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) held[i] = alloc(kSizes[i % 8]);
    benchmark::DoNotOptimize(held);
    for (int i = kBatch - 1; i >= 0; --i) release(held[i]);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_PoolAllocFree(benchmark::State& state) {
  if (state.thread_index() == 0) EnsureEngine();
  AllocFreeBatch(state, ZEVMemMng::Alloc, ZEVMemMng::Free);
}

void BM_MallocFree(benchmark::State& state) { AllocFreeBatch(state, std::malloc, std::free); }

}  // namespace

BENCHMARK(BM_PoolAllocFree)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_MallocFree)->Threads(1)->Threads(4)->UseRealTime();
