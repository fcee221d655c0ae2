// Record numbering, names, lookups, attachment, deletion and defines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordString.h"
#include "tests/db/DbTestSupport.h"

namespace {

ZEVDBRecordNumber* Num(const std::string& name, int32_t value = 0) { return new ZEVDBRecordNumber(name, 0, value); }

}  // namespace

using ManagerTest = DbTest;

TEST_F(ManagerTest, NumbersAreLowestFreeFirstWithDirectoriesRootDown) {
  // "_SYSTEM_" holds number 0.
  EXPECT_EQ(mng->GetRecordNo("_SYSTEM_"), 0u);
  // Missing directories are made on the way: a takes 1, a.b takes 2 and the record itself 3.
  EXPECT_EQ(mng->AddRecord(Num("a.b.c")), 3u);
  EXPECT_EQ(mng->GetRecordNo("a"), 1u);
  EXPECT_EQ(mng->GetRecordNo("a.b"), 2u);
  auto* a = mng->FindRecordAs<ZEVDBRecordDirectory>("a");
  auto* ab = mng->FindRecordAs<ZEVDBRecordDirectory>("a.b");
  // A directory reads as the list of its children's numbers, so a holds 2 for a.b and not the
  // grandchild's 3.
  EXPECT_EQ(*a, std::vector<uint32_t>({2}));
  EXPECT_EQ(*ab, std::vector<uint32_t>({3}));

  EXPECT_EQ(mng->AddRecord(Num("a.d")), 4u);
  EXPECT_EQ(mng->AddRecord(Num("e")), 5u);
  EXPECT_EQ(mng->AddRecord(Num("f")), 6u);
  mng->DeleteRecord("e", false);
  mng->DeleteRecord("a.d", false);
  // 5 was freed before 4, yet g gets 4 and h 5: the lowest free number goes first, not the one
  // freed first. f still holds 6, so i takes 7.
  EXPECT_EQ(mng->AddRecord(Num("g")), 4u);
  EXPECT_EQ(mng->AddRecord(Num("h")), 5u);
  EXPECT_EQ(mng->AddRecord(Num("i")), 7u);
}

TEST_F(ManagerTest, NameBelowANonDirectoryTakesNothing) {
  mng->AddRecord(Num("a"));
  EXPECT_EQ(RaisedMessage([&] { mng->AddRecord(Num("a.b")); }), "データレコード種別の不一致(no=1, type=1, rname=a)");
  EXPECT_EQ(mng->FindRecord("a.b", 0, false), nullptr);
  // a holds 1, so 2 shows that the refused name used up no number.
  EXPECT_EQ(mng->AddRecord(Num("z")), 2u);
}

TEST_F(ManagerTest, InvalidNamesAreRefused) {
  // The rows share one manager, and directories made by one row are still there for the next.
  // Parts are taken from the left: P.a_. makes P before it meets the fault in a_, while a_.b fails
  // on its first part and leaves nothing.
  struct Case {
    const char* name;
    const char* leftBehind;  // directory made before the fault, or ""
  } cases[] = {
      {"", ""},     {"a..b", "a"},  {"c.", "c"}, {".a", ""},          {"d.1b", "d"}, {"e b", "e"},     {"f-1", "f"},
      {"a_.b", ""}, {"P.a_.", "P"}, {"1x", ""},  {"g.\x88\xA4", "g"}, {"a_!b", ""},  {"m.x_\"y", "m"}, {"n.y_#", "n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaisedMessage([&] { mng->AddRecord(Num(c.name)); }),
              std::string("不正なデータレコード名(name=") + c.name + ")")
        << c.name;
    if (*c.leftBehind) {
      // Kind 5 asks for a directory. A record of another kind would raise here instead of giving
      // null.
      EXPECT_NE(mng->FindRecord(c.leftBehind, 5, false), nullptr) << c.name;
    }
  }
  // Kind 0 takes any kind, so null means that nothing at all has the name.
  EXPECT_EQ(mng->FindRecord("a_.b", 0, false), nullptr);
  EXPECT_EQ(mng->FindRecord("a_", 0, false), nullptr);
  mng->AddRecord(Num("x"));
  EXPECT_EQ(RaisedMessage([&] { mng->AddRecord(Num("x")); }), "データレコード名の重複(name=x)");
  // Below a registered directory the same rules hold, the directories made
  // before the fault included.
  for (const char* name : {"k.a b", "k.b-1", "k.c.", "k._.x", "k.1x", "k.d_!e"}) {
    // Puts a good record below k first, so the faulty name starts from a registered directory. It
    // is deleted at the end of the round because a second k.z would raise as a duplicate.
    mng->AddRecord(Num("k.z"));
    EXPECT_EQ(RaisedMessage([&] { mng->AddRecord(Num(name)); }),
              std::string("不正なデータレコード名(name=") + name + ")");
    mng->DeleteRecord("k.z", false);
  }
  EXPECT_NE(mng->FindRecord("k.a", 5, false), nullptr);
  EXPECT_NE(mng->FindRecord("k.b", 5, false), nullptr);
  EXPECT_NE(mng->FindRecord("k.c", 5, false), nullptr);
  EXPECT_EQ(mng->FindRecord("k._", 0, false), nullptr);
  // The explicit lengths keep the NUL inside the names. The message shows a name up to its NUL, so
  // the first reads as k.a; it is refused as invalid although a directory k.a exists by now.
  for (const std::string& name : {std::string("k.a\0b", 5), std::string("n\0", 2)}) {
    EXPECT_EQ(RaisedMessage([&] { mng->AddRecord(Num(name)); }),
              "不正なデータレコード名(name=" + name.substr(0, name.find('\0')) + ")");
  }
}

TEST_F(ManagerTest, LookupsCheckNumberThenKind) {
  mng->AddRecord(Num("n", 7));
  EXPECT_EQ(mng->FindRecord("n", 0, true)->kind, 1u);
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordNumber>("n")->value, 7);
  // A kind mismatch raises even without must-exist.
  EXPECT_EQ(RaisedMessage([&] { mng->FindRecord("n", 5, false); }),
            "データレコード種別の不一致(no=1, type=1, rname=n)");
  EXPECT_EQ(mng->FindRecord("none", 1, false), nullptr);
  EXPECT_EQ(RaisedMessage([&] { mng->FindRecord("none", 1, true); }), "指定したデータレコード名が未登録(rname=none)");
  // 0xFFFFFFFF raises even without must-exist and is printed signed, as -1. An ordinary number out
  // of range, such as 99, gives null unless the record must exist.
  EXPECT_EQ(RaisedMessage([&] { mng->GetRecord(0xFFFFFFFF, 0, false); }), "不正なデータレコード番号(no=-1)");
  EXPECT_EQ(mng->GetRecord(99, 0, false), nullptr);
  EXPECT_EQ(RaisedMessage([&] { mng->GetRecord(99, 0, true); }), "不正なデータレコード番号(no=99)");
  // A free number gives null even with must-exist.
  mng->AddRecord(Num("m"));
  mng->DeleteRecord("n", false);
  // Number 1 was n's. Kind 2 is asked for on purpose: a free number has no kind to mismatch, so
  // null comes back and nothing is raised.
  EXPECT_EQ(mng->GetRecord(1, 2, true), nullptr);
}

TEST_F(ManagerTest, DeletingADirectoryFreesItsWholeSubtree) {
  // The four names make seven records, since d, d.a and d.c come into being as directories.
  for (const char* name : {"d.a.x", "d.a.y", "d.b", "d.c.z"}) mng->AddRecord(Num(name));
  mng->DeleteRecord("d", false);
  for (const char* name : {"d", "d.a", "d.a.x", "d.a.y", "d.b", "d.c", "d.c.z"})
    EXPECT_EQ(mng->FindRecord(name, 0, false), nullptr) << name;
  // Getting 1 to 7 again, in order, shows that no number of the subtree stayed in use.
  for (uint32_t expected = 1; expected <= 7; ++expected)
    EXPECT_EQ(mng->AddRecord(Num("r" + std::to_string(expected))), expected);
}

TEST_F(ManagerTest, LockedRecordStopsDeletionAndEarlierSiblingsStayDeleted) {
  // Numbers follow the order of creation: t 1, t.a 2, t.b 3, t.b.x 4, t.b.y 5, t.b.z 6, t.c 7.
  for (const char* name : {"t.a", "t.b.x", "t.b.y", "t.b.z", "t.c"}) mng->AddRecord(Num(name));
  ZEVDBRecord* y = mng->AttachRecord("t.b.y", 1);
  EXPECT_EQ(y->lockCount, 1u);
  const uint32_t yNo = mng->GetRecordNo("t.b.y");
  // Children go in order and depth first: t.a and t.b.x are gone when the lock on t.b.y raises,
  // and what comes after it is not reached.
  EXPECT_EQ(RaisedMessage([&] { mng->DeleteRecord("t", false); }),
            "データレコードはロック中(no=" + std::to_string(yNo) + ", type=1, name=t.b.y)");
  EXPECT_EQ(mng->FindRecord("t.a", 0, false), nullptr);
  EXPECT_EQ(mng->FindRecord("t.b.x", 0, false), nullptr);
  EXPECT_NE(mng->FindRecord("t.b.z", 0, false), nullptr);
  EXPECT_NE(mng->FindRecord("t.c", 0, false), nullptr);
  // A deleted child leaves its parent's list at once, so after the failure t.b lists 5 and 6 and t
  // still lists t.b and t.c.
  EXPECT_EQ(*mng->FindRecordAs<ZEVDBRecordDirectory>("t.b"), std::vector<uint32_t>({yNo, yNo + 1}));
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordDirectory>("t")->size(), 2u);

  // Released, the rest goes; forced, a locked record goes too.
  --y->lockCount;
  // Locks t.c, so the forced deletion of t below has a locked record to pass over.
  mng->AttachRecord("t.c", 0);
  mng->DeleteRecord("t.b", false);
  EXPECT_EQ(*mng->FindRecordAs<ZEVDBRecordDirectory>("t"), std::vector<uint32_t>({mng->GetRecordNo("t.c")}));
  mng->DeleteRecord("t", true);
  EXPECT_EQ(mng->FindRecord("t", 0, false), nullptr);
  EXPECT_EQ(RaisedMessage([&] { mng->DeleteRecord("t", false); }), "指定したデータレコード名が未登録(rname=t)");
  EXPECT_EQ(RaisedMessage([&] { mng->DeleteRecordNo(0xFFFFFFFF, false); }), "不正なデータレコード番号(no=-1)");
}

TEST_F(ManagerTest, LockCountLimits) {
  ZEVDBRecord* r = mng->NewRecord<ZEVDBRecordString>("s", 0u, "x");
  // A new record's count is 0, so a release without an attach raises.
  EXPECT_EQ(RaisedMessage([&] { --r->lockCount; }), "カウンタの下限(HIGH=FFFFFFFF)");
}

TEST_F(ManagerTest, DefinesOverwriteOnlyWhenAsked) {
  int32_t value = 0;
  mng->AddDefine("X", 2, false);
  // The third argument allows overwriting: 2 becomes 1 here, while the same call with false raises
  // below and leaves the 1 in place.
  mng->AddDefine("X", 1, true);
  ASSERT_TRUE(mng->GetDefine("X", value));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(RaisedMessage([&] { mng->AddDefine("X", 3, false); }), "定義名が重複(defname=X)");
  mng->GetDefine("X", value);
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(mng->GetDefine("Y", value));
}
