/*
 * Checks the engine's small helpers one by one: paths, number pool, counter, files, file search,
 * string functions and threads. Each test runs inside a ScopedEngine, whose folder is where
 * relative file names lead and whose log can be read back. Expected errors go through Raised,
 * which turns an exception into a code and message that can be compared like any other value.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <string>

#include "engine/core/ZEVCounter.h"
#include "engine/core/ZEVException.h"
#include "engine/core/ZEVFile.h"
#include "engine/core/ZEVFindFile.h"
#include "engine/core/ZEVIDNo.h"
#include "engine/core/ZEVPath.h"
#include "engine/core/ZEVStringUtil.h"
#include "engine/core/ZEVThread.h"
#include "platform/common/Clock.h"
#include "tests/support/ScopedEngine.h"

namespace {

class UtilityTypes : public ::testing::Test {
 protected:
  ScopedEngine engine;
};

using Result = std::pair<int, std::string>;

// The code and message of the exception `f` raises (code 0 for none).
template <class F>
Result Raised(F f) {
  // Only the engine's own exception type is caught; another type passes through and fails the test
  // by itself.
  try {
    f();
  } catch (const ZEVException& e) {
    return {e.code, e.message};
  }
  return {0, ""};
}

// Add appends to the start path as a folder, while AddToDir first drops its last part:
// "C:\a\b.zdb" with "y.zdb" gives "C:\a\y.zdb". A leading ".." removes one folder but stops at the
// drive, and a name such as ".hidden" is not taken for a dot rule.
TEST_F(UtilityTypes, PathJoinsFollowTheDotRules) {
  const struct {
    const char* start;
    const char* relative;
    bool toDir;
    const char* want;
  } cases[] = {
      {"C:\\game", "DATA\\data.zdb", false, "C:\\game\\DATA\\data.zdb"},
      {"C:\\game", ".\\DATA\\data.zdb", false, "C:\\game\\DATA\\data.zdb"},
      {"C:\\game", "..\\x.zdb", false, "C:\\x.zdb"},
      {"C:\\a\\b", "..\\..\\x.zdb", false, "C:\\x.zdb"},
      {"C:", "..\\x.zdb", false, "C:\\x.zdb"},
      {"", "x.zdb", false, "x.zdb"},
      {"C:\\game\\", ".hidden\\x", false, "C:\\game\\.hidden\\x"},
      {"C:\\a\\b.zdb", "y.zdb", true, "C:\\a\\y.zdb"},
      {"b.zdb", "y.zdb", true, "y.zdb"},
      {"C:\\a\\", "y.zdb", true, "C:\\a\\y.zdb"},
      {"/tmp/game", "DATA\\data.zdb", false, "/tmp/game\\DATA\\data.zdb"},
      {"/tmp/game/DATA\\sub", "..\\x.zdb", false, "/tmp/game/DATA\\x.zdb"},
      // ソ ends in the byte 0x5C: it is no separator.
      {"C:\\ソ", "x.zdb", false, "C:\\ソ\\x.zdb"},
      {"C:\\表\\a.zdb", "b.zdb", true, "C:\\表\\b.zdb"},
      {"C:\\a\\ソ", "..\\x.zdb", false, "C:\\a\\x.zdb"},
  };
  for (const auto& c : cases) {
    ZEVPath path(c.start);
    if (c.toDir)
      path.AddToDir(c.relative);
    else
      path.Add(c.relative);
    EXPECT_EQ(path.path, c.want) << c.start << " + " << c.relative;
  }
  // 250 characters, a separator and a name of 14 make 265, too long for a path; the result is an
  // exception, not a shortened path.
  ZEVPath longPath(std::string(250, 'a'));
  EXPECT_EQ(Raised([&] { longPath.Add("0123456789.zdb"); }).first, kExcFileFailed);
}

// A released number goes to the back of the queue: after 1 is given back the pool still hands out
// 4 to 4096 first, and then 1 again. This delays the reuse of a number that someone may still
// hold.
TEST_F(UtilityTypes, IdPoolHandsOutAscendingThenReleased) {
  ZEVIDNo ids;
  EXPECT_EQ(ids.Get(), 1u);
  EXPECT_EQ(ids.Get(), 2u);
  EXPECT_EQ(ids.Get(), 3u);
  ids.Release(1);
  for (uint32_t want = 4; want <= 4096; ++want) ASSERT_EQ(ids.Get(), want);
  EXPECT_EQ(ids.Get(), 1u);
  EXPECT_EQ(Raised([&] { ids.Get(); }), Result(kExcIdPoolEmpty, "ID番号が不足(top=1, end=4096)"));
  EXPECT_EQ(Raised([&] { ids.Reserve(5); }).first, kExcIdPoolEmpty);
}

// Reserve takes one particular number out of the pool and fails if it is taken or out of range.
// Release accepts only numbers that are in use, so giving one back twice raises instead of putting
// it in the queue twice.
TEST_F(UtilityTypes, IdPoolReserveInitAndBadReleases) {
  ZEVIDNo ids;
  ids.Reserve(5);
  EXPECT_EQ(Raised([&] { ids.Reserve(5); }), Result(kExcIdPoolEmpty, "ID番号の予約に失敗(top=1, end=4096)"));
  EXPECT_EQ(Raised([&] { ids.Reserve(5000); }).first, kExcIdPoolEmpty);
  EXPECT_EQ(Raised([&] { ids.Release(7); }).first, kExcInvalidRecord);  // still free
  EXPECT_EQ(Raised([&] { ids.Release(0); }).first, kExcInvalidRecord);
  EXPECT_EQ(Raised([&] { ids.Release(4097); }).first, kExcInvalidRecord);
  ids.Release(5);
  EXPECT_EQ(Raised([&] { ids.Release(5); }).first, kExcInvalidRecord);

  ZEVIDNo empty{ZEVIDNo::Empty{}};
  EXPECT_EQ(Raised([&] { empty.Get(); }), Result(kExcIdPoolEmpty, "ID番号が不足(top=0, end=0)"));
  empty.Init(10000, 14096);
  // Both ends belong to the range: 14096 - 10000 + 1 = 4097.
  EXPECT_EQ(empty.FreeCount(), 4097u);
  EXPECT_EQ(empty.Get(), 10000u);
  // Init replaces the former range, and an end one below the start gives an empty pool.
  empty.Init(5, 4);
  EXPECT_EQ(empty.FreeCount(), 0u);
}

TEST_F(UtilityTypes, CounterRaisesAtBothLimitsAndKeepsItsValue) {
  ZEVCounter zero;
  EXPECT_EQ(Raised([&] { --zero; }), Result(kExcCreateFailed, "カウンタの下限(HIGH=FFFFFFFF)"));
  EXPECT_EQ(uint32_t(zero), 0u);
  ++zero;
  EXPECT_EQ(uint32_t(zero), 1u);
  // One below the top: the first step reaches FFFFFFFF, the second must raise and leave that value
  // instead of wrapping to 0.
  ZEVCounter top(0xFFFFFFFEu);
  ++top;
  EXPECT_EQ(Raised([&] { ++top; }), Result(kExcCreateFailed, "カウンタの上限(HIGH=FFFFFFFF)"));
  EXPECT_EQ(uint32_t(top), 0xFFFFFFFFu);
}

TEST_F(UtilityTypes, FileOpensReadsAndKeepsThePosition) {
  EXPECT_EQ(Raised([] { ZEVFile f("none.txt", "rt"); }),
            Result(kExcFileFailed, "ファイルオープンエラー(fname=none.txt)"));
  {
    ZEVFile out("a.txt", "wt");
    out.Printf("%s %d\r\n", "line", 1);
    EXPECT_TRUE(out.Finish());
  }
  ZEVFile in("a.txt", "rb");
  char buf[4];
  // Read returns the number of whole blocks of the given size, not bytes: four bytes read as one
  // block give 1.
  ASSERT_EQ(in.Read(buf, 4), 1);
  EXPECT_EQ(in.GetSize(), 8);
  char rest[4];
  EXPECT_EQ(in.Read(rest, 4), 1);
  EXPECT_EQ(std::string(rest, 4), " 1\r\n");
  EXPECT_EQ(in.Read(rest, 1), 0);
}

TEST_F(UtilityTypes, FileTimesCompareAndMissingCountsAsZero) {
  // Times are set explicitly, so the order does not depend on how fast the files are written.
  // "new" is one millisecond later than "old", within the same second, so the fraction must count.
  auto touch = [&](const char* name, time_t sec, long ns) {
    WriteHostFile(engine.Dir().File(name), "x");
    timespec t[2] = {{sec, ns}, {sec, ns}};
    ASSERT_EQ(utimensat(AT_FDCWD, engine.Dir().File(name).c_str(), t, 0), 0);
  };
  touch("old", 1600000000, 0);
  touch("new", 1600000000, 1000000);
  touch("same", 1600000000, 0);
  // The result is 1 when the second file is newer and -1 when the first is; a missing file is
  // older than an existing one.
  const struct {
    const char *a, *b;
    int want;
  } cases[] = {{"old", "new", 1},          {"new", "old", -1},    {"old", "same", 0},
               {"missing", "missing2", 0}, {"missing", "old", 1}, {"old", "missing", -1}};
  for (const auto& c : cases) EXPECT_EQ(ZEVFindFile::CompareFileTime(c.a, c.b), c.want) << c.a << " " << c.b;

  plat::CalendarTime t{};
  EXPECT_EQ(ZEVFindFile::GetFileTime("new", &t), 1);
  EXPECT_EQ(t.milliseconds, 1);
  EXPECT_EQ(ZEVFindFile::GetFileTime("new", nullptr), 1);
  EXPECT_EQ(ZEVFindFile::GetFileTime("missing", &t), 0);

  ZEVFindFile find;
  ASSERT_TRUE(find.FindFirst("*"));
  // FindFirst already holds the first entry, so it must be read before FindNext moves on.
  std::string names = find.Data().name;
  while (find.FindNext()) names += "," + find.Data().name;
  EXPECT_EQ(names, "new,old,same,syscfg.cfg,syslog.log");
  EXPECT_FALSE(find.FindFirst("*.none"));
}

TEST_F(UtilityTypes, ReplaceAllRestartsFromTheBeginning) {
  EXPECT_EQ(ReplaceAll("a\\nb\\nc", "\\n", "\n"), "a\nb\nc");
  EXPECT_EQ(ReplaceAll("plain", "\\n", "\n"), "plain");
  EXPECT_EQ(ReplaceAll("aaab", "ab", "b"), "b");   // each replacement can make a new match
  EXPECT_EQ(ReplaceAll("xx", "x", "xx"), "xxxx");  // terminates when the result holds the search text
  // The result is compared with UTF-8 bytes, so despite its name ToWide gives a byte string.
  EXPECT_EQ(ToWide("表"), reinterpret_cast<const char*>(u8"表"));
}

// The limit counts bytes: the mixed text has four, so a limit of 2 would split the second
// character and gives "a", while 3 gives "a表".
TEST_F(UtilityTypes, CutToCharsKeepsTwoByteCharactersWhole) {
  const std::string mixed = "a表b";  // 表 is 0x95 0x5C: its trail byte looks like a backslash
  const struct {
    std::string text;
    size_t max;
    std::string cut;
  } cases[] = {
      {mixed, 0, ""},    {mixed, 1, "a"},    {mixed, 2, "a"},  // half of 表 would dangle
      {mixed, 3, "a表"}, {mixed, 99, mixed}, {"ab", 1, "a"},
      {"a\x95", 9, "a"},  // a lead byte without its trail is no character
  };
  for (const auto& c : cases) EXPECT_EQ(CutToChars(c.text, c.max), c.cut) << c.max;
}

class RecordingThread : public ZEVThread {
 public:
  explicit RecordingThread(bool raise) : raise_(raise) {}
  // The wait has to be in this class: by the time the base destructor runs, the members are gone
  // and Run no longer leads here, while the thread could still be using both.
  ~RecordingThread() override { Wait(); }
  std::atomic<int> runs{0};

 protected:
  void Run() override {
    // Counted before raising, so a run that ends in an exception is recorded too. The counter is
    // atomic because the test reads it from another thread.
    ++runs;
    if (raise_) ZEV_THROW(kExcDeviceFailed, "thread failure");
  }

 private:
  bool raise_;
};

TEST_F(UtilityTypes, ThreadRunsTheDerivedWorkOnlyAfterResume) {
  {
    RecordingThread never(false);
    EXPECT_EQ(never.runs.load(), 0);
  }  // destroyed without being resumed: returns without running
  // An exception in the thread's work must neither reach the waiting caller nor end the process;
  // it is found in the log instead.
  for (bool raise : {false, true}) {
    RecordingThread t(raise);
    t.Resume();
    t.Wait();
    EXPECT_EQ(t.runs.load(), 1);
  }
  EXPECT_NE(engine.Log().find("thread failure"), std::string::npos);
}

}  // namespace
