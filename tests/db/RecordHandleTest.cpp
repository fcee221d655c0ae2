// Record handles: the lock a handle takes goes back when it goes, once; and
// in debug and sanitizer builds a record used after a forced deletion is
// poisoned, so the use shows.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBHandle.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "platform/common/MemoryPoison.h"
#include "tests/support/RaisedCode.h"
#include "tests/support/ScopedEngine.h"

namespace {

using NumberHandle = ZEVDBHandle<ZEVDBRecordNumber>;

class RecordHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DropTree();
    db.NewRecord<ZEVDBRecordNumber>("h.a", 0u, 1);
    db.NewRecord<ZEVDBRecordNumber>("h.b", 0u, 2);
  }
  void TearDown() override { DropTree(); }
  void DropTree() { db.DeleteTreeIfThere("h"); }
  uint32_t Locks(const char* name) { return db.FindRecord(name, ZEV_DBREC_ANY, true)->lockCount; }

  ScopedEngine engine;
  ZEVDBMng& db = ZEVDBMng::GetInstance();
};

TEST_F(RecordHandleTest, ALockGoesBackOnceWhenItsHandleGoes) {
  const struct {
    const char* what;
    std::function<void()> run;
  } cases[] = {
      {"at the end of its scope", [] { NumberHandle a("h.a"); }},
      {"released early, not again at its end",
       [] {
         NumberHandle a("h.a");
         a.Release();
       }},
      {"moved, by the new holder alone",
       [] {
         NumberHandle a("h.a");
         NumberHandle moved(std::move(a));
       }},
      {"assigned over, the old record at once",
       [&] {
         NumberHandle a("h.a");
         a = NumberHandle("h.b");
         EXPECT_EQ(Locks("h.a"), 0u);
         EXPECT_EQ(Locks("h.b"), 1u);
       }},
      {"beside another holder, its own lock only",
       [&] {
         NumberHandle outer("h.a");
         { NumberHandle inner("h.a"); }
         EXPECT_EQ(Locks("h.a"), 1u);
       }},
  };
  for (const auto& c : cases) {
    c.run();
    EXPECT_EQ(Locks("h.a"), 0u) << c.what;
    EXPECT_EQ(Locks("h.b"), 0u) << c.what;
  }
}

TEST_F(RecordHandleTest, AHeldRecordIsLockedAndASecondReleaseRaises) {
  {
    NumberHandle a("h.a");
    EXPECT_EQ(a->value, 1);
    EXPECT_EQ(RaisedCode([&] { db.DeleteRecord("h.a", false); }), kExcInvalidRecord);
    a.Release();
    EXPECT_EQ(RaisedCode([&] { a.Release(); }), kExcCreateFailed);
  }
  EXPECT_EQ(Locks("h.a"), 0u);
  EXPECT_EQ(RaisedCode([] { NumberHandle missing("h.none"); }), kExcInvalidRecord);
  db.DeleteRecord("h.a", false);
}

#ifdef ZEV_POISON_FREED
// A handle that outlives a forced deletion of its record: the sanitizer
// reports the handle's touch of the poisoned storage; without one, the
// storage reads as poison and no newer record takes its place.
TEST_F(RecordHandleTest, AUseAfterAForcedDeletionMeetsThePoison) {
  if (plat::SanitizerWatchesMemory()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
          NumberHandle a("h.a");
          db.DeleteRecord("h", true);
          a.Release();
        },
        "use-after-poison");
    return;
  }
  NumberHandle a("h.a");
  db.DeleteRecord("h", true);
  const uint32_t poison = 0x01010101u * plat::kPoisonByte;
  EXPECT_EQ(static_cast<uint32_t>(a->value), poison);
  EXPECT_NE(db.NewRecord<ZEVDBRecordNumber>("h.c", 0u, 3), a.get());
}
#endif

}  // namespace
