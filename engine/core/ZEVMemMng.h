#pragma once
#include <cstddef>
#include <cstdint>

// Fixed-size block pools that serve every allocation of the program (the
// global new and delete are replaced), falling back to the heap. The pool
// table comes from the configuration record. Built with ZEV_NO_POOLS (the
// sanitizer builds) the table is taken as empty and new and delete are the
// library's own, so the sanitizer sees the heap.
//
// Each pool is a stretch of one area taken at start-up, carved into blocks
// one at a time from an atomic count, so the pools never allocate and the
// count carved is the pool's peak while one thread runs; block sizes are
// rounded up to a multiple of 16 so every block suits any type. Released
// blocks go to the releasing thread's lane: a few cache-line-aligned records,
// each with its own lock and, per pool, a free list kept in the free blocks
// themselves (the one released last is reused first). A thread takes its lane
// once, so threads that allocate at once meet neither on a lock nor on a
// line; one lock round serves each allocation and release. A request gets a
// block of the first pool in table order that fits and has one: from the own
// lane, else the pool's stretch, else another thread's lane (looked at only
// then); full pools send requests to the heap without a lock. Init and
// Shutdown run while no other thread does. The pool area is never handed back
// to the heap: blocks released after the shutdown (by library objects that
// outlive the engine) are ignored.
class ZEVMemMng {
 public:
  // Block sizes are rounded up to this; the pools' area is at most
  // kMaxPoolArea bytes (a table asking for more is taken as a mistake).
  static constexpr uint32_t kBlockAlignment = 16;
  static constexpr uint64_t kMaxPoolArea = uint64_t(1) << 32;

  // The last start-up step: creates the pools of SysConfig's table and
  // switches allocation to them. Raises -1 when the area cannot be taken.
  static void Init();
  // The first shutdown step: logs each pool's statistics and switches
  // allocation back to the heap.
  static void Shutdown();

  // The allocation hooks: pools while they exist, else the heap. Alloc
  // raises -1 when the heap fails while the pools are on.
  static void* Alloc(size_t size);
  static void Free(void* block);

  // Blocks taken from the pools and not given back yet, over every pool
  // (0 while the pools are off). Takes every lane's lock: for tests and
  // benchmarks, while no other thread uses the pools.
  static uint64_t UsedBlocks();
  // The pool (index in table order) an address belongs to, -1 for none.
  static int PoolOf(const void* address);
  static bool Active();

  // Sees every allocation (with its size) and every release (size 0) that
  // goes through the hooks, outside the lock, on the calling thread; for
  // measuring what the program asks of the pools. It must not allocate.
  // Null stops it.
  using Watcher = void (*)(const void* block, size_t size, bool released);
  static void SetWatcher(Watcher watcher);
};
