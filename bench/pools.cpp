// Memory-block pools against the C library's malloc, replaying the
// allocations and releases of one whole computer game (the first shipped
// scenario, seed 1, from loading the scenario to the end of the game) in the
// game's own order and sizes: on one thread and on four, each thread
// replaying a copy of its own; with the game's pool table (its counts taken
// four times over, so that four replays fit), and with every pool full, so
// that each request passes all the pools and goes to the heap.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/core/ZEVMemMng.h"
#include "engine/core/ZEVRandom.h"
#include "game/autoplay/AutoGame.h"

namespace {

constexpr uint32_t kReplays = 4;

// One step of the game: an allocation of `size` bytes into `slot`, or the
// release of the block in `slot`.
struct Step {
  uint32_t slot;
  uint32_t size;
};
constexpr uint32_t kRelease = 0xFFFFFFFFu;

struct Trace {
  std::vector<Step> steps;
  uint32_t slots = 0;
};

// Records the steps through the pools' watcher. The watcher may not
// allocate, so the step list and the table of held blocks (open addressing)
// are reserved before the game starts; a game that outgrows them stops the
// benchmark.
class Recorder {
 public:
  Recorder() : keys_(kTableSize, nullptr), slots_(kTableSize, 0) { trace_.steps.reserve(kMaxSteps); }

  Trace Record() {
    const GameFolder& folder = bench::Folder();
    active_ = this;
    ZEVMemMng::SetWatcher(&Watch);
    PlayOneGame(folder);
    ZEVMemMng::SetWatcher(nullptr);
    active_ = nullptr;
    if (overflow_) bench::Fail("the game made more allocations than the recorder holds");
    // What the game still held at its end is released, so that every replay
    // ends with what it started with.
    for (size_t i = 0; i < kTableSize; ++i)
      if (keys_[i] && keys_[i] != kGone) trace_.steps.push_back({slots_[i], kRelease});
    return std::move(trace_);
  }

 private:
  static constexpr size_t kMaxSteps = size_t(1) << 24;
  static constexpr size_t kTableSize = size_t(1) << 22;
  static inline const void* const kGone = reinterpret_cast<const void*>(1);
  static inline Recorder* active_ = nullptr;

  static void PlayOneGame(const GameFolder& folder) {
    folder.LoadScenario(folder.FirstScenario());
    ZEVRandom::Seed(1);
    AutoGame game([&folder](int32_t no) { return folder.Text(no); });
    game.PlayToEnd();
  }

  static size_t Home(const void* block) {
    return size_t((uintptr_t(block) >> 4) * 0x9E3779B97F4A7C15ull >> 42) & (kTableSize - 1);
  }

  static void Watch(const void* block, size_t size, bool released) {
    Recorder& r = *active_;
    if (r.overflow_ || r.trace_.steps.size() == kMaxSteps) {
      r.overflow_ = true;
      return;
    }
    released ? r.Released(block) : r.Allocated(block, size);
  }

  void Allocated(const void* block, size_t size) {
    size_t i = Home(block);
    for (size_t probes = 0; keys_[i] && keys_[i] != kGone; i = (i + 1) & (kTableSize - 1))
      if (++probes == kTableSize) {
        overflow_ = true;
        return;
      }
    keys_[i] = block;
    slots_[i] = trace_.slots++;
    trace_.steps.push_back({slots_[i], uint32_t(size)});
  }

  // A block made before the recording began is not followed.
  void Released(const void* block) {
    for (size_t i = Home(block), probes = 0; keys_[i] && probes < kTableSize; i = (i + 1) & (kTableSize - 1), ++probes)
      if (keys_[i] == block) {
        keys_[i] = kGone;
        trace_.steps.push_back({slots_[i], kRelease});
        return;
      }
  }

  std::vector<const void*> keys_;
  std::vector<uint32_t> slots_;
  Trace trace_;
  bool overflow_ = false;
};

// The game's pool table with four times its counts.
ZEVSysConfig FourGamesConfig() {
  ZEVSysConfig config = bench::GameSysConfig();
  for (auto& pool : config.pools) pool.blockCount *= kReplays;
  return config;
}

const Trace& GameTrace() {
  static const Trace trace = [] {
    bench::StartEngine(FourGamesConfig());
    return Recorder().Record();
  }();
  return trace;
}

template <class Alloc, class Release>
void Replay(benchmark::State& state, Alloc alloc, Release release) {
  const Trace& trace = GameTrace();
  std::vector<void*> slots(trace.slots, nullptr);
  for (auto _ : state) {
    for (const Step& step : trace.steps) {
      if (step.size == kRelease)
        release(slots[step.slot]);
      else
        slots[step.slot] = alloc(step.size);
    }
    benchmark::DoNotOptimize(slots.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(trace.steps.size()));
  state.counters["steps"] = double(trace.steps.size());
}

void BM_PoolsGame(benchmark::State& state) { Replay(state, ZEVMemMng::Alloc, ZEVMemMng::Free); }

void BM_MallocGame(benchmark::State& state) { Replay(state, std::malloc, std::free); }

// Every pool block taken before the first thread starts timing and given
// back after the last one ends.
std::vector<void*> held;

void FillPools() {
  size_t blocks = 0;
  for (const auto& pool : SysConfig.pools) blocks += pool.blockCount;
  held.reserve(blocks);
  for (;;) {
    void* block = ZEVMemMng::Alloc(1);
    if (ZEVMemMng::PoolOf(block) < 0) {
      ZEVMemMng::Free(block);
      return;
    }
    held.push_back(block);
  }
}

void BM_PoolsFullGame(benchmark::State& state) {
  GameTrace();
  if (state.thread_index() == 0) FillPools();
  Replay(state, ZEVMemMng::Alloc, ZEVMemMng::Free);
  if (state.thread_index() == 0) {
    for (void* block : held) ZEVMemMng::Free(block);
    held.clear();
  }
}

}  // namespace

// Every one-thread case first: the C library's malloc takes a faster road
// until the process has started a second thread.
BENCHMARK(BM_PoolsGame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MallocGame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolsFullGame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolsGame)->Threads(kReplays)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MallocGame)->Threads(kReplays)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolsFullGame)->Threads(kReplays)->UseRealTime()->Unit(benchmark::kMillisecond);
