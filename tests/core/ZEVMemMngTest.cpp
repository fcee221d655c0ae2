#include "engine/core/ZEVMemMng.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/ZEVException.h"
#include "tests/support/ScopedEngine.h"

namespace {

class Object : public ZEVBase {};

#ifdef ZEV_NO_POOLS
#define SKIP_WITHOUT_POOLS() GTEST_SKIP() << "pools are off in this build"
#else
#define SKIP_WITHOUT_POOLS() (void)0
#endif

ZEVSysConfig WithPools(std::initializer_list<ZEVSysConfig::Pool> pools) {
  ZEVSysConfig c = TestSysConfig();
  std::memset(c.pools, 0, sizeof c.pools);
  int i = 0;
  for (const auto& p : pools) c.pools[i++] = p;
  return c;
}

TEST(ZEVMemMng, DefaultPoolsServeTheFirstFittingPool) {
  SKIP_WITHOUT_POOLS();
  ScopedEngine engine;
  const struct {
    size_t size;
    int pool;
  } cases[] = {{0, 0}, {1, 0}, {32, 0}, {33, 1}, {64, 1}, {65, 2}, {128, 2}, {129, 3}, {512, 3}, {513, -1}, {600, -1}};
  for (const auto& c : cases) {
    void* p = ZEVMemMng::Alloc(c.size);
    EXPECT_EQ(ZEVMemMng::PoolOf(p), c.pool) << c.size;
    ZEVMemMng::Free(p);
  }
}

TEST(ZEVMemMng, ExhaustedPoolPassesToTheNextAndReleasedBlockIsReusedFirst) {
  SKIP_WITHOUT_POOLS();
  ScopedEngine engine;
  static void* blocks[1024];
  size_t n = 0;
  while (n < 1024) {
    void* p = ZEVMemMng::Alloc(32);
    if (ZEVMemMng::PoolOf(p) != 0) {
      ZEVMemMng::Free(p);
      break;
    }
    blocks[n++] = p;
  }
  void* small = ZEVMemMng::Alloc(20);
  EXPECT_EQ(ZEVMemMng::PoolOf(small), 1);
  ZEVMemMng::Free(small);
  void* released = blocks[n / 2];
  ZEVMemMng::Free(released);
  EXPECT_EQ(ZEVMemMng::Alloc(8), released);
  for (size_t i = 0; i < n; ++i) ZEVMemMng::Free(blocks[i]);
}

TEST(ZEVMemMng, ShutdownLineShowsFreeAndPeak) {
  SKIP_WITHOUT_POOLS();
  std::string log;
  {
    // Everything up to 512 bytes lands in the first pool, so only this
    // test's requests reach the second.
    ScopedEngine engine(WithPools({{512, 4096}, {1024, 3}}));
    void* a = ZEVMemMng::Alloc(1000);
    void* b = ZEVMemMng::Alloc(1000);
    EXPECT_GT(a, b);  // the highest address comes out first
    void* c = ZEVMemMng::Alloc(1000);
    void* fromHeap = ZEVMemMng::Alloc(1000);
    EXPECT_EQ(ZEVMemMng::PoolOf(fromHeap), -1);  // the pool is exhausted
    ZEVMemMng::Free(fromHeap);
    ZEVMemMng::Free(b);
    void* again = ZEVMemMng::Alloc(1000);
    EXPECT_EQ(again, b);
    for (void* p : {a, again, c}) ZEVMemMng::Free(p);
    engine.Stop();
    log = engine.Log();
  }
  EXPECT_NE(log.find("メモリブロック破棄(Size=1024, Num=3, Free=3, Peek=3)"), std::string::npos);
}

TEST(ZEVMemMng, BlockSizesAreRoundedForAlignmentButLoggedAsConfigured) {
  SKIP_WITHOUT_POOLS();
  ScopedEngine engine(WithPools({{24, 8}}));
  void* a = ZEVMemMng::Alloc(24);
  void* b = ZEVMemMng::Alloc(24);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
  EXPECT_EQ(static_cast<char*>(a) - static_cast<char*>(b), 32);
  EXPECT_NE(engine.Log().find("メモリブロック生成(size=24, num=8)"), std::string::npos);
  ZEVMemMng::Free(a);
  ZEVMemMng::Free(b);
}

TEST(ZEVMemMng, PoolWithoutBlocksIsPassedOver) {
  SKIP_WITHOUT_POOLS();
  ScopedEngine engine(WithPools({{512, 4096}, {1024, 0}, {2048, 1}}));
  void* a = ZEVMemMng::Alloc(1000);
  EXPECT_EQ(ZEVMemMng::PoolOf(a), 2);
  ZEVMemMng::Free(a);
  EXPECT_EQ(ZEVMemMng::Alloc(1000), a);  // given back to its own pool
  ZEVMemMng::Free(a);
}

// What the watcher saw, in order; it may not allocate.
struct Seen {
  const void* block;
  size_t size;
  bool released;
};
Seen seen[8];
int seenCount = 0;

TEST(ZEVMemMng, WatcherSeesEachAllocationAndRelease) {
  ScopedEngine engine;
  seenCount = 0;
  ZEVMemMng::SetWatcher([](const void* block, size_t size, bool released) {
    if (seenCount < 8) seen[seenCount++] = Seen{block, size, released};
  });
  void* pooled = ZEVMemMng::Alloc(40);
  void* heap = ZEVMemMng::Alloc(100000);
  ZEVMemMng::Free(heap);
  ZEVMemMng::Free(pooled);
  ZEVMemMng::SetWatcher(nullptr);
  ZEVMemMng::Free(ZEVMemMng::Alloc(8));  // no longer seen
  ASSERT_EQ(seenCount, 4);
  const Seen expected[] = {{pooled, 40, false}, {heap, 100000, false}, {heap, 0, true}, {pooled, 0, true}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].block, expected[i].block) << i;
    EXPECT_EQ(seen[i].size, expected[i].size) << i;
    EXPECT_EQ(seen[i].released, expected[i].released) << i;
  }
}

TEST(ZEVMemMng, TablesThatOverflowOrAreEmpty) {
  SKIP_WITHOUT_POOLS();
  ScopedTempDir dir;
  WriteSysConfig(dir.File("syscfg.cfg"), WithPools({{0xFFFFFFF0u, 0xFFFFFFFFu}, {0xFFFFFFF0u, 0x10u}}));
  try {
    Object first;
    ADD_FAILURE() << "start-up accepted an overflowing pool table";
  } catch (const ZEVException& e) {
    // The configuration file's reader refuses it before the pools see it.
    EXPECT_EQ(e.code, kExcMalformed);
    EXPECT_STREQ(e.message, "システムコンフィグファイルの値が不正(Pools[0].BlockCount=4294967295)");
  }
  EXPECT_EQ(ZEVBase::InstanceCount(), 0u);
  EXPECT_FALSE(ZEVMemMng::Active());

  ScopedEngine engine(WithPools({}));
  void* p = ZEVMemMng::Alloc(16);
  EXPECT_EQ(ZEVMemMng::PoolOf(p), -1);
  ZEVMemMng::Free(p);
}

// The blocks the first pool hands out before it passes requests on.
size_t FreeBlocksOfFirstPool() {
  std::vector<void*> taken;
  taken.reserve(2048);
  do taken.push_back(ZEVMemMng::Alloc(1));
  while (ZEVMemMng::PoolOf(taken.back()) == 0 && taken.size() < taken.capacity());
  for (void* p : taken) ZEVMemMng::Free(p);
  return taken.size() - 1;
}

void FillCheckAndFreeOnFourThreads(std::atomic<int>& corrupted) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &corrupted] {
      std::vector<std::pair<unsigned char*, size_t>> held;
      held.reserve(64);
      for (int i = 0; i < 20000; ++i) {
        size_t size = size_t((i * 7 + t * 13) % 700);
        auto* p = static_cast<unsigned char*>(ZEVMemMng::Alloc(size));
        std::memset(p, t * 31 + int(size % 7), size);
        held.emplace_back(p, size);
        if (held.size() == 64 || i % 3 == 0) {
          auto [q, n] = held.front();
          held.erase(held.begin());
          for (size_t k = 0; k < n; ++k)
            if (q[k] != static_cast<unsigned char>(t * 31 + int(n % 7))) {
              ++corrupted;
              break;
            }
          ZEVMemMng::Free(q);
        }
      }
      for (auto [q, n] : held) ZEVMemMng::Free(q);
    });
  for (auto& th : threads) th.join();
}

// Each thread fills its blocks with its own pattern and checks it before
// giving a block back. With the small pools they run out and get blocks back
// all the time, so the threads pass from pool to pool and to the heap; after
// them every block is back and the first pool hands out as many as before
// (none is lost to a pool wrongly taken as full).
TEST(ZEVMemMng, FourThreadsKeepTheirBlocksApart) {
  const ZEVSysConfig configs[] = {TestSysConfig(), WithPools({{32, 40}, {64, 40}, {128, 40}, {512, 20}})};
  for (const ZEVSysConfig& config : configs) {
    ScopedEngine engine(config);
    const uint64_t used = ZEVMemMng::UsedBlocks();
    const size_t firstPoolFree = FreeBlocksOfFirstPool();
    std::atomic<int> corrupted{0};
    FillCheckAndFreeOnFourThreads(corrupted);
    EXPECT_EQ(corrupted.load(), 0);
    EXPECT_EQ(ZEVMemMng::UsedBlocks(), used);
    EXPECT_EQ(FreeBlocksOfFirstPool(), firstPoolFree);
  }
}

void OnAnotherThread(const std::function<void()>& work) { std::thread(work).join(); }

void ExpectPools(void* const (&blocks)[4], int pool) {
  for (void* p : blocks) EXPECT_EQ(ZEVMemMng::PoolOf(p), pool);
}

// A block goes back to the lane of the thread that releases it; a thread
// whose lane and stretches have none that fits takes blocks from another
// lane, of the first fitting pool that has one, before the heap. Each step
// runs alone, so the order is fixed. (The sanitizer builds have no pools; the
// lanes' locking is exercised there only by FourThreadsKeepTheirBlocksApart
// on the heap, and here in the normal build.)
TEST(ZEVMemMng, BlocksPassBetweenThreads) {
  SKIP_WITHOUT_POOLS();
  std::string log;
  {
    // Only this test's 1000-byte requests reach the second and third pools.
    ScopedEngine engine(WithPools({{512, 4096}, {1024, 4}, {2048, 1}}));
    const uint64_t used = ZEVMemMng::UsedBlocks();
    void* first[4];
    OnAnotherThread([&first] {
      for (void*& p : first) p = ZEVMemMng::Alloc(1000);
      void* larger = ZEVMemMng::Alloc(1000);
      void* heap = ZEVMemMng::Alloc(1000);
      EXPECT_EQ(ZEVMemMng::PoolOf(larger), 2);
      EXPECT_EQ(ZEVMemMng::PoolOf(heap), -1);
      ZEVMemMng::Free(larger);
      ZEVMemMng::Free(heap);
    });
    ExpectPools(first, 1);
    void* fromOtherLane = ZEVMemMng::Alloc(1000);  // the third pool's block
    EXPECT_EQ(ZEVMemMng::PoolOf(fromOtherLane), 2);
    ZEVMemMng::Free(fromOtherLane);
    for (void* p : first) ZEVMemMng::Free(p);

    void* second[4];
    OnAnotherThread([&second] {
      for (void*& p : second) p = ZEVMemMng::Alloc(1000);
      for (void* p : second) ZEVMemMng::Free(p);
    });
    ExpectPools(second, 1);
    EXPECT_EQ(std::set<void*>(second, second + 4), std::set<void*>(first, first + 4));

    void* third[4];
    for (void*& p : third) p = ZEVMemMng::Alloc(1000);
    ExpectPools(third, 1);
    EXPECT_EQ(std::set<void*>(third, third + 4), std::set<void*>(first, first + 4));
    void* larger = ZEVMemMng::Alloc(1000);
    EXPECT_EQ(ZEVMemMng::PoolOf(larger), 2);
    OnAnotherThread([] {
      void* p = ZEVMemMng::Alloc(1000);
      EXPECT_EQ(ZEVMemMng::PoolOf(p), -1);
      ZEVMemMng::Free(p);
    });
    ZEVMemMng::Free(larger);
    for (void* p : third) ZEVMemMng::Free(p);
    EXPECT_EQ(ZEVMemMng::UsedBlocks(), used);
    engine.Stop();
    log = engine.Log();
  }
  // Blocks passed between lanes are counted once in the peak.
  EXPECT_NE(log.find("メモリブロック破棄(Size=1024, Num=4, Free=4, Peek=4)"), std::string::npos);
  EXPECT_NE(log.find("メモリブロック破棄(Size=2048, Num=1, Free=1, Peek=1)"), std::string::npos);
}

TEST(ZEVMemMng, NewAndDeleteGoThroughThePools) {
  SKIP_WITHOUT_POOLS();
  ScopedEngine engine;
  auto* value = new int(7);
  EXPECT_EQ(ZEVMemMng::PoolOf(value), 0);
  delete value;
  auto* array = new char[100];
  EXPECT_EQ(ZEVMemMng::PoolOf(array), 2);
  delete[] array;
  struct alignas(64) Wide {
    char bytes[64];
  };
  auto* wide = new Wide;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
  delete wide;
}

}  // namespace
