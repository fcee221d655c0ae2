#include "engine/core/ZEVMemMng.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVSysConfig.h"

namespace {

constexpr size_t kAlignment = ZEVMemMng::kBlockAlignment;
// A table asking for more than this is taken as a mistake, not a wish.
constexpr uint64_t kMaxArea = ZEVMemMng::kMaxPoolArea;
// Areas of earlier start-ups (tests start the engine many times); their
// blocks may still be released by objects that outlived those runs.
constexpr int kMaxRetiredAreas = 256;

struct FreeBlock {
  FreeBlock* next;
};

struct MemPool {
  char* base;
  char* end;
  uint32_t configuredSize;
  uint32_t blockSize;
  uint32_t blockCount;
  uint32_t freeCount;
  uint32_t peak;
  FreeBlock* freeList;
};

struct Area {
  char* base;
  char* end;
};

// The pools' one lock: held for a few instructions only, so waiters spin
// briefly and then yield rather than sleep in the kernel. It allocates
// nothing and is constant-initialised, as new and delete run before and
// after any constructor of this file could.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

class PoolLock {
 public:
  void lock() {
    for (int spins = 0; held_.exchange(true, std::memory_order_acquire); ++spins) {
      while (held_.load(std::memory_order_relaxed)) {
        if (++spins < 64)
          CpuRelax();
        else
          std::this_thread::yield();
      }
    }
  }
  void unlock() { held_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> held_{false};
};
PoolLock poolLock;
bool active = false;
MemPool pools[ZEVSysConfig::kPools];
int poolCount = 0;
Area current{nullptr, nullptr};
Area retired[kMaxRetiredAreas];
int retiredCount = 0;

bool InArea(const Area& a, const void* p) { return p >= a.base && p < a.end; }

bool InAnyArea(const void* p) {
  if (InArea(current, p)) return true;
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

void MakePool(MemPool& pool, char* base, const ZEVSysConfig::Pool& entry) {
  pool = MemPool{base, base, entry.blockSize, RoundedSize(entry.blockSize), entry.blockCount, 0, 0, nullptr};
  // Pushed in ascending order, so the highest address comes out first.
  for (uint32_t i = 0; i < entry.blockCount; ++i) {
    auto* block = reinterpret_cast<FreeBlock*>(base + uint64_t(i) * pool.blockSize);
    block->next = pool.freeList;
    pool.freeList = block;
  }
  pool.freeCount = entry.blockCount;
  pool.end = base + uint64_t(pool.blockSize) * entry.blockCount;
}

void* HeapAlloc(size_t size) { return std::malloc(size ? size : 1); }

}  // namespace

void ZEVMemMng::Init() {
  int n = TableLength();
  uint64_t total = 0;
  for (int i = 0; i < n; ++i)
    total += uint64_t(RoundedSize(SysConfig.pools[i].blockSize)) * SysConfig.pools[i].blockCount;
  char* area = nullptr;
  if (total > 0) {
    if (total > kMaxArea || retiredCount == kMaxRetiredAreas) ZEV_THROW(kExcCreateFailed, "メモリ確保失敗");
    area = static_cast<char*>(std::aligned_alloc(kAlignment, size_t(total)));
    if (!area) ZEV_THROW(kExcCreateFailed, "メモリ確保失敗");
  }
  char* next = area;
  for (int i = 0; i < n; ++i) {
    MakePool(pools[i], next, SysConfig.pools[i]);
    next = pools[i].end;
    ZEV_LOG(LOG_SYSTEM_H, "メモリブロック生成(size=%d, num=%d)", int(SysConfig.pools[i].blockSize),
            int(SysConfig.pools[i].blockCount));
  }
  {
    std::lock_guard<PoolLock> hold(poolLock);
    poolCount = n;
    current = Area{area, area + total};
    active = true;
  }
  ZEV_LOG(LOG_SYSTEM_H, "メモリ管理初期化完了");
}

void ZEVMemMng::Shutdown() {
  {
    std::lock_guard<PoolLock> hold(poolLock);
    active = false;
    if (current.base) retired[retiredCount++] = current;
    current = Area{nullptr, nullptr};
  }
  for (int i = 0; i < poolCount; ++i) {
    const MemPool& p = pools[i];
    ZEV_LOG(LOG_SYSTEM_H, "メモリブロック破棄(Size=%d, Num=%d, Free=%d, Peek=%d)", int(p.configuredSize),
            int(p.blockCount), int(p.freeCount), int(p.peak));
  }
  poolCount = 0;
}

void* ZEVMemMng::Alloc(size_t size) {
  {
    std::lock_guard<PoolLock> hold(poolLock);
    if (!active) return HeapAlloc(size);
    for (int i = 0; i < poolCount; ++i) {
      MemPool& p = pools[i];
      if (p.blockSize < size || !p.freeList) continue;
      FreeBlock* block = p.freeList;
      p.freeList = block->next;
      --p.freeCount;
      uint32_t inUse = p.blockCount - p.freeCount;
      if (inUse > p.peak) p.peak = inUse;
      return block;
    }
  }
  void* block = HeapAlloc(size);
  if (!block) ZEV_THROW(kExcCreateFailed, "メモリ確保失敗");
  return block;
}

void ZEVMemMng::Free(void* address) {
  if (!address) return;
  std::lock_guard<PoolLock> hold(poolLock);
  if (InArea(current, address)) {
    for (int i = 0; i < poolCount; ++i) {
      MemPool& p = pools[i];
      if (address < p.base || address >= p.end) continue;
      auto* block = static_cast<FreeBlock*>(address);
      block->next = p.freeList;
      p.freeList = block;
      ++p.freeCount;
      return;
    }
  }
  if (InAnyArea(address)) return;
  std::free(address);
}

uint64_t ZEVMemMng::UsedBlocks() {
  std::lock_guard<PoolLock> hold(poolLock);
  uint64_t used = 0;
  for (int i = 0; i < poolCount; ++i) used += pools[i].blockCount - pools[i].freeCount;
  return used;
}

int ZEVMemMng::PoolOf(const void* address) {
  std::lock_guard<PoolLock> hold(poolLock);
  if (!InArea(current, address)) return -1;
  for (int i = 0; i < poolCount; ++i)
    if (address >= pools[i].base && address < pools[i].end) return i;
  return -1;
}

bool ZEVMemMng::Active() {
  std::lock_guard<PoolLock> hold(poolLock);
  return active;
}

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
