/*
 * Starts and stops the engine through the lifetime of its objects and checks what that leaves
 * behind: configuration, log text, log mask and root folder. The first ZEVBase object starts the
 * engine and dropping the last one stops it, so the scopes in each test decide when a shutdown has
 * happened. StartWith runs one whole start and stop on given file bytes, while ScopedEngine keeps
 * an engine running until Stop or the end of its scope. The configuration, the mask and the
 * platform's test settings are global and outlive a single start.
 */
#include "engine/core/ZEVBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVSysConfig.h"
#include "platform/common/Clock.h"
#include "platform/common/Files.h"
#include "platform/common/MessageBox.h"
#include "tests/support/ScopedEngine.h"

namespace {

class Object : public ZEVBase {};

// Writes the configuration bytes into a fresh folder and starts the engine
// there; returns the code of the start-up failure, 0 for success.
struct StartResult {
  int code;
  std::string message;
  std::string log;
};

StartResult StartWith(const std::string& bytes) {
  ScopedTempDir dir;
  WriteHostFile(dir.File("syscfg.cfg"), bytes);
  StartResult r{0, "", ""};
  try {
    // The constructor runs the start-up and may throw; otherwise the object dies at the end of the
    // try block, so both paths reach the checks below with the engine stopped.
    Object first;
    EXPECT_EQ(ZEVBase::InstanceCount(), 1u);
  } catch (const ZEVException& e) {
    r.code = e.code;
    r.message = e.message;
  }
  EXPECT_EQ(ZEVBase::InstanceCount(), 0u);
  EXPECT_FALSE(SysLogIsOpen());
  r.log = ReadHostFile(dir.File("syslog.log"));
  return r;
}

// The struct's memory image is the file format: 348 bytes, the last of them, index 347, belonging
// to the footer.
std::string Bytes(const ZEVSysConfig& c) { return std::string(reinterpret_cast<const char*>(&c), sizeof c); }

TEST(ZEVSysConfig, BadFilesFailWithTheirMessage) {
  std::string good = Bytes(TestSysConfig());
  std::string badHeader = good, badFooter = good, both = good;
  badHeader[0] = 'X';
  badFooter[347] = 'X';
  // With both ends damaged the header's message is expected, which fixes the order of the two
  // checks.
  both[0] = both[347] = 'X';
  const struct {
    const char* name;
    std::string bytes;
    int code;
    std::string message;
  } cases[] = {
      {"347 bytes", good.substr(0, 347), kExcMalformed, "システムコンフィグファイルが不正(FileSize=347)"},
      {"349 bytes", good + "x", kExcMalformed, "システムコンフィグファイルが不正(FileSize=349)"},
      {"empty", "", kExcMalformed, "システムコンフィグファイルが不正(FileSize=0)"},
      {"bad header", badHeader, kExcMalformed, "システムコンフィグファイルのヘッダ異常"},
      {"bad header and footer", both, kExcMalformed, "システムコンフィグファイルのヘッダ異常"},
      {"bad footer", badFooter, kExcMalformed, "システムコンフィグファイルがフッタ異常"},
  };
  for (const auto& c : cases) {
    StartResult r = StartWith(c.bytes);
    EXPECT_EQ(r.code, c.code) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
    EXPECT_EQ(r.log, "") << c.name;  // the log is not open yet
  }
}

TEST(ZEVSysConfig, FieldsAreReadIntactAndLogged) {
  ZEVSysConfig c = TestSysConfig();
  // These values hold bytes that a text-mode read could spoil: 0x1A can end the file, and 0x0A0D
  // lies in little-endian memory as 0D 0A, a line break. The log shows it in decimal, 10 * 256 +
  // 13 = 2573.
  std::memcpy(c.gameCode, "TRV\x1A", 4);
  c.versionMajor = 0x0A0D;
  c.versionMinor = 26;
  c.runMode = 0;
  for (int& s : c.logSwitch) s = 0;
  c.logSwitch[0] = 2;
  c.logSwitch[1] = -1;
  StartResult r = StartWith(Bytes(c));
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(SysConfig.versionMajor, 0x0A0D);
  EXPECT_EQ(SysConfig.versionMinor, 26);
  EXPECT_EQ(std::memcmp(SysConfig.gameCode, "TRV\x1A", 4), 0);
  EXPECT_NE(r.log.find("ゲームコード(TRV\x1A)"), std::string::npos);
  EXPECT_NE(r.log.find("バージョン(2573.26)"), std::string::npos);
  EXPECT_NE(r.log.find("ルートディレクトリ("), std::string::npos);
}

// Once a second thread runs, the count must not lose a step: a lost one
// would shut the engine down under live objects or never shut it down.
TEST(ZEVBase, ThreadsMakingAndDroppingObjectsKeepTheCountExact) {
  // The engine's own object holds the count at 1 or more, so the 80000 short-lived objects cause
  // neither a start nor a shutdown.
  ScopedEngine engine;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 20000; ++i) Object passing;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(ZEVBase::InstanceCount(), 1u);
}

TEST(ZEVBase, StartupLogsInOrderAndShutdownLogsThePools) {
  std::string log;
  ScopedEngine engine;
  EXPECT_EQ(std::string(RootDirectory), plat::CurrentDir());
  EXPECT_EQ(std::string(RootDirectory), engine.Dir().Path());
  {
    Object more;  // a second object does not start again
    EXPECT_EQ(ZEVBase::InstanceCount(), 2u);
  }
  EXPECT_EQ(ZEVBase::InstanceCount(), 1u);
  // Stopping before the file is read makes the pool release lines part of the text.
  engine.Stop();
  EXPECT_EQ(ZEVBase::InstanceCount(), 0u);
  log = ReadHostFile(engine.Dir().File("syslog.log"));
  const char* order[] = {
      "ゲームコード(ZEVA)",
      "バージョン(0.00)",
      "動作モード(0)",
      "ルートディレクトリ(",
      "システムコンフィグ初期化完了",
#ifndef ZEV_NO_POOLS
      "メモリブロック生成(size=32, num=1024)",
      "メモリブロック生成(size=512, num=512)",
#endif
      "メモリ管理初期化完了",
#ifndef ZEV_NO_POOLS
      "メモリブロック破棄(Size=32, Num=1024, Free=",
      "メモリブロック破棄(Size=512, Num=512, Free=",
#endif
  };
  // Each search begins at the previous match, so a line logged too early is not found.
  size_t at = 0;
  for (const char* line : order) {
    size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line;
    at = found;
  }
  EXPECT_EQ(log.find("[SYSTEM_H]("), 0u);
}

TEST(ZEVBase, LogSwitchesSetTheMask) {
  ZEVSysConfig c = TestSysConfig();
  for (int& s : c.logSwitch) s = 0;
  c.logSwitch[6] = 2;
  c.logSwitch[9] = -1;
  ScopedEngine engine(c);
  // Both 2 and -1 turn a level on, and the upper 16 bits stay set whatever the switches say:
  // 0xFFFF0240 here.
  EXPECT_EQ(GetLogMask(), 0xFFFF0000u | (1u << 6) | (1u << 9));
}

TEST(ZEVBase, StartPromptIsShownBeforeTheLogOpens) {
  plat::ClearRecordedMessageBoxes();
  ZEVSysConfig c = TestSysConfig();
  { ScopedEngine quiet(c); }
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  c.startPrompt = 1;
  ScopedEngine engine(c);
  auto boxes = plat::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "プログラムを開始します");
  EXPECT_EQ(boxes[0].caption, "確認");
}

TEST(ZEVBase, TimerFailureUndoesTheStepsDone) {
  plat::SetTimerBeginFails(true);
  StartResult r = StartWith(Bytes(TestSysConfig()));
  // Reset before the checks, as the setting would make later starts fail too.
  plat::SetTimerBeginFails(false);
  EXPECT_EQ(r.code, kExcCreateFailed);
  // The log is already open when the timer is set, so unlike a malformed configuration file this
  // failure leaves a line in it.
  EXPECT_NE(r.log.find("[ERROR_H ]"), std::string::npos);
  EXPECT_NE(r.log.find("タイマー分解能の設定に失敗"), std::string::npos);
  EXPECT_EQ(r.log.find("システムコンフィグ初期化完了"), std::string::npos);
  EXPECT_EQ(GetLogMask(), 0xFFFFFFFFu);
}

// The program file is made to appear in a folder of the test's own.
class ConfigFolderTest : public ::testing::Test {
 protected:
  // The relative names work because ScopedTempDir makes its folder current. The test then moves to
  // cwd, so that the current folder and the program's folder differ.
  void SetUp() override {
    ASSERT_EQ(plat::MakeDir("prog"), 0);
    ASSERT_EQ(plat::MakeDir("cwd"), 0);
    programFolder = dir.File("prog");
    plat::SetProgramPath(programFolder + "/tarvo");
    ASSERT_TRUE(plat::ChangeDir("cwd"));
  }
  void TearDown() override { plat::SetProgramPath(""); }

  ScopedTempDir dir;
  std::string programFolder;
};

TEST_F(ConfigFolderTest, MissingEverywhereGivesDefaultsInTheProgramFolder) {
  {
    Object first;
    EXPECT_EQ(std::string(RootDirectory), programFolder);
    EXPECT_EQ(plat::CurrentDir(), programFolder);
    EXPECT_EQ(SysConfig.runMode, 0);
    // Without a file, levels 0 to 5 are the only ones on among the lower 16 bits: 0x3F.
    EXPECT_EQ(GetLogMask(), 0xFFFF003Fu);
  }
  EXPECT_NE(ReadHostFile(programFolder + "/syslog.log").find("動作モード(0)"), std::string::npos);
}

TEST_F(ConfigFolderTest, ProgramFolderIsTheFallbackAndTheCurrentFolderWins) {
  ZEVSysConfig c = TestSysConfig();
  c.runMode = 1;
  WriteSysConfig(programFolder + "/syscfg.cfg", c);
  {
    Object first;
    EXPECT_EQ(std::string(RootDirectory), programFolder);
    EXPECT_EQ(SysConfig.runMode, 1);
  }
  // A start can change the current folder, as the test above shows, so the way back does not rely
  // on a relative name.
  ASSERT_TRUE(plat::ChangeDir(dir.File("cwd")));
  c.runMode = 2;
  WriteSysConfig(dir.File("cwd/syscfg.cfg"), c);
  Object first;
  EXPECT_EQ(std::string(RootDirectory), dir.File("cwd"));
  EXPECT_EQ(SysConfig.runMode, 2);
}

}  // namespace
