#include "engine/core/ZEVMemMng.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVSysConfig.h"
#include "platform/common/Threads.h"

namespace {

constexpr size_t kAlignment = ZEVMemMng::kBlockAlignment;
// A table asking for more than this is taken as a mistake, not a wish.
constexpr uint64_t kMaxArea = ZEVMemMng::kMaxPoolArea;
// Areas of earlier start-ups (tests start the engine many times); their
// blocks may still be released by objects that outlived those runs.
constexpr int kMaxRetiredAreas = 256;
// Requests up to this size find the pools that fit them in a table made at
// start-up; larger ones walk the pools.
constexpr size_t kLookupLimit = 4096;
constexpr size_t kSizeClasses = kLookupLimit / kAlignment + 1;

struct MemPool {
  char* base;
  char* end;
  uint32_t configuredSize;
  uint32_t blockSize;
  uint32_t blockCount;
  uint32_t freeCount;
  uint32_t peak;
  // The free blocks as offsets from base, used as a stack: the one released
  // last is reused first. Kept apart from the blocks, so that taking and
  // giving back a block under the lock touches only the pool's own lines.
  uint32_t* freeStack;
};

struct Area {
  char* base;
  char* end;
};

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// The pools' one lock. It allocates nothing and is constant-initialised, as
// new and delete run before and after any constructor of this file could.
// Until the process starts a second thread nobody else can hold it, so it
// is not taken (as the C library's malloc does). It is held for a few
// instructions: a waiter first spins a few growing
// rounds, which is enough unless many threads allocate at once; then it
// sleeps between looks, staying off the lock's cache line, so that the
// holder takes the lock again from its own cache and the pools keep about
// one thread's speed instead of the speed of moving the line and the pool
// records between cores.
class PoolLock {
 public:
  void lock() {
    if (plat::SingleThreaded() || !held_.exchange(true, std::memory_order_acquire)) return;
    Wait();
  }
  void unlock() { held_.store(false, std::memory_order_release); }

 private:
  static constexpr uint32_t kSpinRounds = 4;

  void Wait() {
    for (uint32_t round = 0;; ++round) {
      if (round < kSpinRounds)
        for (uint32_t i = 0; i < (4u << round); ++i) CpuRelax();
      else
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      if (!held_.load(std::memory_order_relaxed) && !held_.exchange(true, std::memory_order_acquire)) return;
    }
  }

  std::atomic<bool> held_{false};
};

// Everything the lock guards, together, so the holder finds it in few
// cache lines.
struct alignas(64) PoolState {
  PoolLock lock;
  bool active = false;
  int poolCount = 0;
  Area current{nullptr, nullptr};
  uint32_t* stacks = nullptr;  // every pool's free stack, in one heap block
  // Pools as bits in table order (pool i is bit i): those whose blocks hold
  // a request of (class × 16) bytes, and those with a free block. The
  // second changes under the lock only; a look at it without the lock can
  // only miss a block given back at that very moment by another thread.
  uint32_t fitting[kSizeClasses] = {};
  std::atomic<uint32_t> withFree{0};
  MemPool pools[ZEVSysConfig::kPools] = {};
};
constinit PoolState state;
Area retired[kMaxRetiredAreas];
int retiredCount = 0;
constinit std::atomic<ZEVMemMng::Watcher> watcher{nullptr};

bool InArea(const Area& a, const void* p) { return p >= a.base && p < a.end; }

bool InAnyArea(const void* p) {
  if (InArea(state.current, p)) return true;
  for (int i = 0; i < retiredCount; ++i)
    if (InArea(retired[i], p)) return true;
  return false;
}

uint32_t RoundedSize(uint32_t size) { return uint32_t((uint64_t(size) + kAlignment - 1) / kAlignment * kAlignment); }

int TableLength() {
#ifdef ZEV_NO_POOLS
  return 0;
#else
  int n = 0;
  while (n < ZEVSysConfig::kPools && SysConfig.pools[n].blockSize != 0) ++n;
  return n;
#endif
}

void MakePool(MemPool& pool, char* base, uint32_t* stack, const ZEVSysConfig::Pool& entry) {
  const uint32_t size = RoundedSize(entry.blockSize);
  pool = MemPool{
      base, base + uint64_t(size) * entry.blockCount, entry.blockSize, size, entry.blockCount, entry.blockCount, 0,
      stack};
  // In ascending order, so the highest address comes out first.
  for (uint32_t i = 0; i < entry.blockCount; ++i) stack[i] = uint32_t(uint64_t(i) * size);
}

uint32_t PoolsFitting(size_t size) {
  uint32_t bits = 0;
  for (int i = 0; i < state.poolCount; ++i)
    if (state.pools[i].blockSize >= size) bits |= 1u << i;
  return bits;
}

// Block sizes are multiples of 16, so a pool fits a request exactly when it
// fits the request rounded up to 16.
void FillFitting() {
  for (size_t c = 0; c < kSizeClasses; ++c) state.fitting[c] = PoolsFitting(c * kAlignment);
}

// The pools' layout changes only while no other thread runs, so it is read
// without the lock.
uint32_t Fitting(size_t size) {
  return size <= kLookupLimit ? state.fitting[(size + kAlignment - 1) / kAlignment] : PoolsFitting(size);
}

void SetHasFree(int pool, bool hasFree) {
  const uint32_t bits = state.withFree.load(std::memory_order_relaxed);
  state.withFree.store(hasFree ? bits | 1u << pool : bits & ~(1u << pool), std::memory_order_relaxed);
}

// Under the lock: a block of the first pool in table order that fits and
// has one, else null.
void* TakeBlock(uint32_t fitting) {
  const uint32_t candidates = fitting & state.withFree.load(std::memory_order_relaxed);
  if (!candidates) return nullptr;
  const int i = std::countr_zero(candidates);
  MemPool& p = state.pools[i];
  void* block = p.base + p.freeStack[--p.freeCount];
  if (p.freeCount == 0) SetHasFree(i, false);
  const uint32_t inUse = p.blockCount - p.freeCount;
  if (inUse > p.peak) p.peak = inUse;
  return block;
}

// For an address inside the current area: the pool whose stretch holds it
// (the stretches follow each other in table order). Reads only the layout.
int PoolIndex(const void* address) {
  int i = 0;
  while (address >= state.pools[i].end) ++i;
  return i;
}

void* HeapAlloc(size_t size) { return std::malloc(size ? size : 1); }

void Watch(const void* block, size_t size, bool released) {
  if (ZEVMemMng::Watcher w = watcher.load(std::memory_order_relaxed)) w(block, size, released);
}

}  // namespace

void ZEVMemMng::Init() {
  int n = TableLength();
  uint64_t total = 0;
  for (int i = 0; i < n; ++i)
    total += uint64_t(RoundedSize(SysConfig.pools[i].blockSize)) * SysConfig.pools[i].blockCount;
  uint64_t blocks = 0;
  for (int i = 0; i < n; ++i) blocks += SysConfig.pools[i].blockCount;
  char* area = nullptr;
  uint32_t* stacks = nullptr;
  if (total > 0) {
    if (total > kMaxArea || retiredCount == kMaxRetiredAreas) ZEV_THROW(kExcCreateFailed, "メモリ確保失敗");
    area = static_cast<char*>(std::aligned_alloc(kAlignment, size_t(total)));
    stacks = static_cast<uint32_t*>(std::malloc(size_t(blocks) * sizeof(uint32_t)));
    if (!area || !stacks) {
      std::free(area);
      std::free(stacks);
      ZEV_THROW(kExcCreateFailed, "メモリ確保失敗");
    }
  }
  char* next = area;
  uint32_t* stack = stacks;
  for (int i = 0; i < n; ++i) {
    MakePool(state.pools[i], next, stack, SysConfig.pools[i]);
    next = state.pools[i].end;
    stack += state.pools[i].blockCount;
    ZEV_LOG(LOG_SYSTEM_H, "メモリブロック生成(size=%d, num=%d)", int(SysConfig.pools[i].blockSize),
            int(SysConfig.pools[i].blockCount));
  }
  state.poolCount = n;
  FillFitting();
  uint32_t withFree = 0;
  for (int i = 0; i < n; ++i)
    if (state.pools[i].blockCount) withFree |= 1u << i;
  state.withFree.store(withFree, std::memory_order_relaxed);
  state.current = Area{area, area + total};
  state.stacks = stacks;
  state.active = true;
  ZEV_LOG(LOG_SYSTEM_H, "メモリ管理初期化完了");
}

void ZEVMemMng::Shutdown() {
  state.active = false;
  for (int i = 0; i < state.poolCount; ++i) {
    const MemPool& p = state.pools[i];
    ZEV_LOG(LOG_SYSTEM_H, "メモリブロック破棄(Size=%d, Num=%d, Free=%d, Peek=%d)", int(p.configuredSize),
            int(p.blockCount), int(p.freeCount), int(p.peak));
  }
  if (state.current.base) retired[retiredCount++] = state.current;
  state.current = Area{nullptr, nullptr};
  state.poolCount = 0;
  state.withFree.store(0, std::memory_order_relaxed);
  std::free(state.stacks);
  state.stacks = nullptr;
}

// The pools' layout, `active` and the areas change only at start-up and
// shutdown, while no other thread runs (the hooks are swapped then), so only
// the free stacks and the peaks need the lock.
void* ZEVMemMng::Alloc(size_t size) {
  void* block = nullptr;
  if (state.active) {
    const uint32_t fitting = Fitting(size);
    // Full pools send the request to the heap without the lock.
    if (fitting & state.withFree.load(std::memory_order_relaxed)) {
      std::lock_guard<PoolLock> hold(state.lock);
      block = TakeBlock(fitting);
    }
  }
  if (!block) {
    block = HeapAlloc(size);
    if (!block) {
      if (!state.active) return nullptr;
      ZEV_THROW(kExcCreateFailed, "メモリ確保失敗");
    }
  }
  Watch(block, size, false);
  return block;
}

void ZEVMemMng::Free(void* address) {
  if (!address) return;
  Watch(address, 0, true);
  if (InArea(state.current, address)) {
    const int i = PoolIndex(address);
    MemPool& p = state.pools[i];
    const uint32_t offset = uint32_t(static_cast<char*>(address) - p.base);
    std::lock_guard<PoolLock> hold(state.lock);
    if (p.freeCount == 0) SetHasFree(i, true);
    p.freeStack[p.freeCount++] = offset;
    return;
  }
  if (!InAnyArea(address)) std::free(address);
}

uint64_t ZEVMemMng::UsedBlocks() {
  std::lock_guard<PoolLock> hold(state.lock);
  uint64_t used = 0;
  for (int i = 0; i < state.poolCount; ++i) used += state.pools[i].blockCount - state.pools[i].freeCount;
  return used;
}

int ZEVMemMng::PoolOf(const void* address) { return InArea(state.current, address) ? PoolIndex(address) : -1; }

bool ZEVMemMng::Active() { return state.active; }

void ZEVMemMng::SetWatcher(Watcher w) { watcher.store(w, std::memory_order_relaxed); }

#ifndef ZEV_NO_POOLS
// Every form of the global new and delete goes through the hooks; requests
// for more than the pools' alignment go to the heap directly.
namespace {

void* AlignedHeapAlloc(size_t size, std::align_val_t align) {
  void* p = nullptr;
  size_t a = std::max(size_t(align), sizeof(void*));
  if (posix_memalign(&p, a, size ? size : 1) != 0) return nullptr;
  return p;
}

}  // namespace

void* operator new(size_t size) {
  void* p = ZEVMemMng::Alloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return ZEVMemMng::Alloc(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(size_t size, std::align_val_t align) {
  void* p = AlignedHeapAlloc(size, align);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t size, std::align_val_t align) { return operator new(size, align); }
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AlignedHeapAlloc(size, align);
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AlignedHeapAlloc(size, align);
}

void operator delete(void* p) noexcept { ZEVMemMng::Free(p); }
void operator delete[](void* p) noexcept { ZEVMemMng::Free(p); }
void operator delete(void* p, size_t) noexcept { ZEVMemMng::Free(p); }
void operator delete[](void* p, size_t) noexcept { ZEVMemMng::Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ZEVMemMng::Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ZEVMemMng::Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#endif
