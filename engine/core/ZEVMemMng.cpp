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

// A lane's lock. It allocates nothing and is constant-initialised, as new
// and delete run before and after any constructor of this file could. Until
// the process starts a second thread nobody else can hold it, so it is not
// taken (as the C library's malloc does). Its lane's own thread holds it for
// a few instructions and others take it only to fetch blocks, so it is
// rarely contended: a waiter spins a few growing rounds, then sleeps between
// looks.
class PoolLock {
 public:
  void lock() {
    if (!TryLock()) Wait();
  }
  bool TryLock() { return plat::SingleThreaded() || !held_.exchange(true, std::memory_order_acquire); }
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

// A free block holds the next one of its list.
struct FreeBlock {
  FreeBlock* next;
};

// Changed under its lane's lock.
struct FreeList {
  FreeBlock* head = nullptr;
  uint32_t count = 0;
};

// Blocks that threads gave back, per pool.
struct alignas(64) Lane {
  PoolLock lock;
  FreeList lists[ZEVSysConfig::kPools];
};

constexpr int kLanes = 8;

// The pools' layout, set while no other thread runs and read without a
// lock, and apart from it what the threads change.
struct alignas(64) PoolState {
  bool active = false;
  int poolCount = 0;
  Area current{nullptr, nullptr};
  std::atomic<ZEVMemMng::Watcher> watcher{nullptr};
  int retiredCount = 0;
  // Pools as bits in table order (pool i is bit i) whose blocks hold a
  // request of (class × 16) bytes.
  uint32_t fitting[kSizeClasses] = {};
  MemPool pools[ZEVSysConfig::kPools] = {};
  // Blocks carved so far from each pool's stretch, from its top down.
  alignas(64) std::atomic<uint32_t> carved[ZEVSysConfig::kPools] = {};
  // Where blocks are, in one line that every allocation reads and that
  // changes seldom: the pools whose stretch is not all carved yet, each
  // lane's pools with free blocks (changed under the lane's lock when a list
  // empties or stops being empty; others read them without the lock), and
  // the pools with free blocks in some lane.
  alignas(64) std::atomic<uint32_t> uncarved{0};
  std::atomic<uint32_t> inSomeLane{0};
  std::atomic<uint32_t> laneFree[kLanes] = {};
  Lane lanes[kLanes];
};
constinit PoolState state;
Area retired[kMaxRetiredAreas];

// The calling thread's lane: the thread that starts the pools has lane 0,
// every other one takes the next of the rest at its first use of the pools.
constinit thread_local int ownLane = -1;
constinit std::atomic<uint32_t> lanesGiven{0};

int OwnLane() {
  if (ownLane < 0) [[unlikely]]
    ownLane = 1 + int(lanesGiven.fetch_add(1, std::memory_order_relaxed) % (kLanes - 1));
  return ownLane;
}

bool InArea(const Area& a, const void* p) { return p >= a.base && p < a.end; }

bool InAnyArea(const void* p) {
  if (InArea(state.current, p)) return true;
  for (int i = 0; i < state.retiredCount; ++i)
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

uint32_t Fitting(size_t size) {
  return size <= kLookupLimit ? state.fitting[(size + kAlignment - 1) / kAlignment] : PoolsFitting(size);
}

// For an address inside the current area: the pool whose stretch holds it
// (the stretches follow each other in table order). Reads only the layout.
int PoolIndex(const void* address) {
  int i = 0;
  while (address >= state.pools[i].end) ++i;
  return i;
}

// `inSomeLane` changes while other threads may look; while the process
// has one thread nobody else does, so a plain store does.
void AddToSomeLane(uint32_t pools) {
  std::atomic<uint32_t>& some = state.inSomeLane;
  if (plat::SingleThreaded())
    some.store(some.load(std::memory_order_relaxed) | pools, std::memory_order_relaxed);
  else
    some.fetch_or(pools, std::memory_order_acq_rel);
}

// Drops the pools that no lane has from `inSomeLane`. A lane's bit is set
// before the pool's bit there, and here the pools' bits are cleared before
// the lanes are looked at and set back for those a lane has, so a block
// given back meanwhile is never hidden (a bit left set with no block only
// costs a look, and the look drops it).
void DropFromSomeLane(uint32_t pools) {
  std::atomic<uint32_t>& some = state.inSomeLane;
  if (plat::SingleThreaded())
    some.store(some.load(std::memory_order_relaxed) & ~pools, std::memory_order_relaxed);
  else
    some.fetch_and(~pools, std::memory_order_acq_rel);
  uint32_t kept = 0;
  for (const std::atomic<uint32_t>& lane : state.laneFree) kept |= lane.load(std::memory_order_relaxed) & pools;
  if (kept) AddToSomeLane(kept);
}

// Under the lane's lock.
void SetHasFree(int lane, int pool, bool hasFree) {
  const uint32_t bit = 1u << pool;
  std::atomic<uint32_t>& bits = state.laneFree[lane];
  const uint32_t was = bits.load(std::memory_order_relaxed);
  bits.store(hasFree ? was | bit : was & ~bit, std::memory_order_relaxed);
  hasFree ? AddToSomeLane(bit) : DropFromSomeLane(bit);
}

// Push and Pop are inlined so that the hooks' common case makes no call.
[[gnu::always_inline]] inline void Push(int lane, void* address) {
  const int pool = PoolIndex(address);
  FreeList& list = state.lanes[lane].lists[pool];
  auto* block = static_cast<FreeBlock*>(address);
  block->next = list.head;
  list.head = block;
  if (list.count++ == 0) SetHasFree(lane, pool, true);
}

// The block of the pool's list released last, null when it has none.
[[gnu::always_inline]] inline void* Pop(int lane, int pool) {
  FreeList& list = state.lanes[lane].lists[pool];
  FreeBlock* block = list.head;
  if (!block) return nullptr;
  list.head = block->next;
  if (--list.count == 0) SetHasFree(lane, pool, false);
  return block;
}

// The next block of the pool's stretch, null when it is all carved. While
// one thread runs, blocks are carved only when none is free, so the count
// carved is the pool's peak.
void* Carve(int pool) {
  const MemPool& p = state.pools[pool];
  std::atomic<uint32_t>& carved = state.carved[pool];
  uint32_t n = carved.load(std::memory_order_relaxed);
  if (plat::SingleThreaded()) {
    if (n == p.blockCount) return nullptr;
    carved.store(n + 1, std::memory_order_relaxed);
  } else {
    do
      if (n == p.blockCount) return nullptr;
    while (!carved.compare_exchange_weak(n, n + 1, std::memory_order_relaxed));
  }
  if (n + 1 == p.blockCount) state.uncarved.fetch_and(~(1u << pool), std::memory_order_relaxed);
  return p.end - uint64_t(n + 1) * p.blockSize;
}

// Under the lane's lock: a block of the first pool in table order that fits
// and has one in the lane or in its stretch, else null.
void* TakeFromLane(int lane, uint32_t fitting) {
  for (uint32_t candidates = fitting & (state.laneFree[lane].load(std::memory_order_relaxed) |
                                        state.uncarved.load(std::memory_order_relaxed));
       candidates; candidates &= candidates - 1) {
    const int i = std::countr_zero(candidates);
    if (void* block = Pop(lane, i)) return block;
    if (void* block = Carve(i)) return block;
  }
  return nullptr;
}

// A block of the first fitting pool that another lane holds, null when no
// lane has one (and then those pools are dropped from `inSomeLane`).
void* TakeFromOtherLanes(int own, uint32_t fitting) {
  for (;;) {
    int from = -1;
    int pool = ZEVSysConfig::kPools;
    for (int l = 0; l < kLanes; ++l) {
      const uint32_t has = state.laneFree[l].load(std::memory_order_relaxed) & fitting;
      if (has && l != own && std::countr_zero(has) < pool) {
        pool = std::countr_zero(has);
        from = l;
      }
    }
    if (from < 0) {
      DropFromSomeLane(fitting & state.inSomeLane.load(std::memory_order_relaxed));
      return nullptr;
    }
    std::lock_guard<PoolLock> hold(state.lanes[from].lock);
    if (void* block = Pop(from, pool)) return block;  // else emptied meanwhile
  }
}

// The first pool in table order that fits and has a block: the pools that
// fit ahead of the first the own lane or a stretch has a block of, and that
// some lane has blocks of, are looked for in the other lanes first.
void* TakeBlock(uint32_t fitting) {
  const int own = OwnLane();
  const uint32_t here =
      fitting & (state.laneFree[own].load(std::memory_order_relaxed) | state.uncarved.load(std::memory_order_relaxed));
  const uint32_t ahead = fitting & ((here & -here) - 1) & state.inSomeLane.load(std::memory_order_relaxed);
  if (ahead)
    if (void* block = TakeFromOtherLanes(own, ahead)) return block;
  if (!here) return nullptr;
  {
    std::lock_guard<PoolLock> hold(state.lanes[own].lock);
    if (void* block = TakeFromLane(own, fitting)) return block;
  }
  // Another thread carved the stretch's last blocks meanwhile.
  return TakeFromOtherLanes(own, fitting & ~ahead);
}

// Blocks of the pool in the lanes; they must not change meanwhile.
uint32_t FreeInLanes(int pool) {
  uint32_t free = 0;
  for (Lane& lane : state.lanes) {
    std::lock_guard<PoolLock> hold(lane.lock);
    free += lane.lists[pool].count;
  }
  return free;
}

uint32_t UsedInPool(int pool) { return state.carved[pool].load(std::memory_order_relaxed) - FreeInLanes(pool); }

void* HeapAlloc(size_t size) { return std::malloc(size ? size : 1); }

bool Watched() { return state.watcher.load(std::memory_order_relaxed) != nullptr; }

void Watch(const void* block, size_t size, bool released) {
  if (ZEVMemMng::Watcher w = state.watcher.load(std::memory_order_relaxed)) w(block, size, released);
}

// The common cases, inline and without a call so that they save no
// registers: a block of the first fitting pool from the own lane, and a
// block given back to it. Anything else (a thread without a lane yet, a lane
// held by another thread, the watcher) takes the full road.
inline void* QuickBlock(uint32_t fitting) {
  const uint32_t first = fitting & -fitting;
  if (ownLane < 0) return nullptr;
  Lane& own = state.lanes[ownLane];
  if (!(state.laneFree[ownLane].load(std::memory_order_relaxed) & first) || !own.lock.TryLock()) return nullptr;
  const int pool = std::countr_zero(first);
  void* block = Pop(ownLane, pool);  // null when taken meanwhile
  own.lock.unlock();
  return block;
}

// For an address inside the current area.
inline bool QuickRelease(void* address) {
  if (ownLane < 0) return false;
  Lane& own = state.lanes[ownLane];
  if (!own.lock.TryLock()) return false;
  Push(ownLane, address);
  own.lock.unlock();
  return true;
}

// The pools with a block in a lane or in their stretch.
inline uint32_t PoolsWithBlocks() {
  return state.uncarved.load(std::memory_order_relaxed) | state.inSomeLane.load(std::memory_order_relaxed);
}

[[gnu::noinline]] void* AllocFully(size_t size) {
  void* block = nullptr;
  if (state.active) {
    if (const uint32_t fitting = Fitting(size)) block = TakeBlock(fitting);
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

[[gnu::noinline]] void ReleaseFully(void* address) {
  if (!address) return;
  Watch(address, 0, true);
  if (InArea(state.current, address)) {
    const int own = OwnLane();
    std::lock_guard<PoolLock> hold(state.lanes[own].lock);
    Push(own, address);
    return;
  }
  if (!InAnyArea(address)) std::free(address);
}

}  // namespace

void ZEVMemMng::Init() {
  int n = TableLength();
  uint64_t total = 0;
  for (int i = 0; i < n; ++i)
    total += uint64_t(RoundedSize(SysConfig.pools[i].blockSize)) * SysConfig.pools[i].blockCount;
  char* area = nullptr;
  if (total > 0) {
    if (total > kMaxArea || state.retiredCount == kMaxRetiredAreas) ZEV_THROW(kExcCreateFailed, "メモリ確保失敗");
    area = static_cast<char*>(std::aligned_alloc(kAlignment, size_t(total)));
    if (!area) ZEV_THROW(kExcCreateFailed, "メモリ確保失敗");
  }
  char* next = area;
  uint32_t uncarved = 0;
  for (int i = 0; i < n; ++i) {
    const ZEVSysConfig::Pool& entry = SysConfig.pools[i];
    const uint32_t size = RoundedSize(entry.blockSize);
    state.pools[i] = MemPool{next, next + uint64_t(size) * entry.blockCount, entry.blockSize, size, entry.blockCount};
    next = state.pools[i].end;
    state.carved[i].store(0, std::memory_order_relaxed);
    if (entry.blockCount) uncarved |= 1u << i;
    ZEV_LOG(LOG_SYSTEM_H, "メモリブロック生成(size=%d, num=%d)", int(entry.blockSize), int(entry.blockCount));
  }
  state.poolCount = n;
  FillFitting();
  state.inSomeLane.store(0, std::memory_order_relaxed);
  for (int l = 0; l < kLanes; ++l) {
    state.laneFree[l].store(0, std::memory_order_relaxed);
    for (FreeList& list : state.lanes[l].lists) list = FreeList{};
  }
  state.uncarved.store(uncarved, std::memory_order_relaxed);
  ownLane = 0;
  state.current = Area{area, area + total};
  state.active = true;
  ZEV_LOG(LOG_SYSTEM_H, "メモリ管理初期化完了");
}

void ZEVMemMng::Shutdown() {
  state.active = false;
  for (int i = 0; i < state.poolCount; ++i) {
    const MemPool& p = state.pools[i];
    ZEV_LOG(LOG_SYSTEM_H, "メモリブロック破棄(Size=%d, Num=%d, Free=%d, Peek=%d)", int(p.configuredSize),
            int(p.blockCount), int(p.blockCount - UsedInPool(i)), int(state.carved[i].load(std::memory_order_relaxed)));
  }
  if (state.current.base) retired[state.retiredCount++] = state.current;
  state.current = Area{nullptr, nullptr};
  state.poolCount = 0;
  state.uncarved.store(0, std::memory_order_relaxed);
}

// The pools' layout, `active` and the areas change only at start-up and
// shutdown, while no other thread runs (the hooks are swapped then), so only
// the lanes and the carved counts need care.
void* ZEVMemMng::Alloc(size_t size) {
  if (!Watched() && state.active && size <= kLookupLimit) {
    const uint32_t fitting = state.fitting[(size + kAlignment - 1) / kAlignment];
    if (void* block = QuickBlock(fitting)) return block;
    // Full pools send the request to the heap without a lock.
    if (!(fitting & PoolsWithBlocks()))
      if (void* block = HeapAlloc(size)) return block;
  }
  return AllocFully(size);
}

void ZEVMemMng::Free(void* address) {
  if (!Watched()) {
    if (InArea(state.current, address)) {
      if (QuickRelease(address)) return;
    } else if (state.retiredCount == 0) {
      return std::free(address);
    }
  }
  ReleaseFully(address);
}

uint64_t ZEVMemMng::UsedBlocks() {
  uint64_t used = 0;
  for (int i = 0; i < state.poolCount; ++i) used += UsedInPool(i);
  return used;
}

int ZEVMemMng::PoolOf(const void* address) { return InArea(state.current, address) ? PoolIndex(address) : -1; }

bool ZEVMemMng::Active() { return state.active; }

void ZEVMemMng::SetWatcher(Watcher w) { state.watcher.store(w, std::memory_order_relaxed); }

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
