/*
 * Writes log lines into a real file in a fresh folder and compares the text with what is expected.
 * The fixture opens the log without an engine, with all levels on and a fixed clock, so that whole
 * lines can be compared exactly. CloseSysLog must accept a second call, because one test closes
 * the log before TearDown does.
 */
#include "engine/core/ZEVLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVSysConfig.h"
#include "platform/common/Clock.h"
#include "tests/support/ScopedTempDir.h"

namespace {

// The log opened in a fresh folder, closed and reset afterwards.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // OpenSysLog puts syslog.log into RootDirectory, so the folder must be set first; no engine
    // runs here to do it.
    std::snprintf(RootDirectory, sizeof RootDirectory, "%s", dir.Path().c_str());
    SetLogMask(0xFFFFFFFFu);
    plat::SetFakeClock(0x1234ABCD);
    OpenSysLog();
    ASSERT_TRUE(SysLogIsOpen());
  }
  void TearDown() override {
    CloseSysLog();
    SetLogMask(0xFFFFFFFFu);
    plat::UseRealClock();
  }
  // Tests read this while the log is still open, so each line must have reached the file when
  // WriteLog returns.
  std::string Content() const { return ReadHostFile(dir.File("syslog.log")); }

  ScopedTempDir dir;
};

TEST_F(LogTest, LineHasTagClockBareFileNameAndLine) {
  const struct {
    const char* file;
    const char* shown;
  } files[] = {{"a\\b.cpp", "b.cpp"}, {"src/b.cpp", "b.cpp"}, {"b.cpp", "b.cpp"}, {"x/y\\z.h", "z.h"}};
  for (const auto& f : files) WriteLog(LOG_SYSTEM_M, f.file, 12, "value %d %s", 5, "x");
  std::string expected;
  for (const auto& f : files) expected += std::string("[SYSTEM_M](1234ABCD) > ") + f.shown + "(12) > value 5 x\n";
  EXPECT_EQ(Content(), expected);
}

TEST_F(LogTest, MaskDecidesWhichLevelsAreWritten) {
  SetLogMask((1u << LOG_SYSTEM_H) | (1u << LOG_DEBUG_H));
  // The level doubles as the line number, so the output shows which levels passed: 0 and 6.
  for (int level = 0; level < 16; ++level) WriteLog(level, "f.cpp", level, "L");
  EXPECT_EQ(Content(),
            "[SYSTEM_H](1234ABCD) > f.cpp(0) > L\n"
            "[DEBUG_H ](1234ABCD) > f.cpp(6) > L\n");
}

TEST_F(LogTest, ExceptionLogsAtLevelThreeAndIsThrownEvenWhenHidden) {
  try {
    ZEV_THROW(kExcInvalidRecord, "missing %s", "name");
  } catch (const ZEVException& e) {
    EXPECT_EQ(e.code, kExcInvalidRecord);
    EXPECT_STREQ(e.message, "missing name");
  }
  EXPECT_NE(Content().find("[ERROR_H ](1234ABCD) > ZEVLogTest.cpp("), std::string::npos);
  EXPECT_NE(Content().find(") > missing name\n"), std::string::npos);

  std::string before = Content();
  // With only the error level masked out the file must not change, yet the exception still comes.
  SetLogMask(~(1u << LOG_ERROR_H));
  EXPECT_THROW(ZEV_THROW(kExcCreateFailed, "hidden"), ZEVException);
  EXPECT_EQ(Content(), before);
}

TEST_F(LogTest, NothingIsWrittenAfterClosing) {
  CloseSysLog();
  WriteLog(0, "f.cpp", 1, "after");
  EXPECT_EQ(Content(), "");
  EXPECT_THROW(ZEV_THROW(kExcFileFailed, "no log"), ZEVException);
}

TEST_F(LogTest, LinesOfManyThreadsNeverMix) {
  plat::UseRealClock();
  constexpr int kThreads = 8, kLines = 10000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      // The thread number goes in as both line number and text, so halves of lines from different
      // threads could disagree. The final count of 80000 shows that no line is lost.
      for (int i = 0; i < kLines; ++i) WriteLog(LOG_SYSTEM_H, "t.cpp", t, "thread %d line %d", t, i);
    });
  for (auto& th : threads) th.join();
  std::istringstream in(Content());
  const std::regex line(R"(\[SYSTEM_H\]\([0-9A-F]{8}\) > t\.cpp\((\d)\) > thread (\d) line \d+)");
  std::string text;
  int count = 0;
  std::smatch m;
  while (std::getline(in, text)) {
    ASSERT_TRUE(std::regex_match(text, m, line)) << text;
    EXPECT_EQ(m[1], m[2]);
    ++count;
  }
  EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace
