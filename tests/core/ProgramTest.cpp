// The program itself, started in a fresh folder as a player would start it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "platform/common/Text.h"
#include "tests/support/ScopedEngine.h"
#include "tests/support/TestGameDir.h"

namespace {

// The two texts are in different encodings, so a search text must be in the encoding of the one it
// is looked up in: U8() for stderrText, a plain literal for log.
struct Outcome {
  int exitCode;
  std::string stderrText;  // UTF-8
  std::string log;         // code page 932
};

// Runs a program of the game folder in the current folder, headless,
// closing its window after a few frames should it open one.
Outcome RunProgramHere(const ScopedTempDir& dir, const std::string& program = "tarvo",
                       const std::string& args = "arg") {
  // The variables are set for this one command. The program's path is quoted for the shell but
  // args is not, so an empty args passes no argument at all. stderr.txt is written to the current
  // folder and read back through dir, so both must be the same folder.
  std::string command = "TARVO_GAME_DIR= TARVO_HEADLESS=1 TARVO_HEADLESS_FRAMES=5 '" + TestGameDir() + "/" + program +
                        "' " + args + " >/dev/null 2>stderr.txt";
  int status = std::system(command.c_str());
  // std::system gives a wait status, not an exit code; -1 stands for a command that did not exit
  // normally, which no expected code equals.
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadHostFile(dir.File("stderr.txt")),
                 ReadHostFile(dir.File("syslog.log"))};
}

Outcome RunProgramWith(const std::string& configBytes) {
  ScopedTempDir dir;
  WriteHostFile(dir.File("syscfg.cfg"), configBytes);
  return RunProgramHere(dir);
}

// The configuration file is the plain memory image of the structure, so tests can damage it at
// byte offsets.
std::string Bytes(const ZEVSysConfig& c) { return std::string(reinterpret_cast<const char*>(&c), sizeof c); }

// A std::string cannot be built from char8_t text directly; the cast keeps the UTF-8 bytes as they
// are.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(Program, RunModeZeroStartsLogsInOrderAndExitsCleanly) {
  Outcome o = RunProgramWith(Bytes(TestSysConfig()));
  EXPECT_EQ(o.exitCode, 0) << o.stderrText;
  std::istringstream lines(plat::Cp932ToUtf8(o.log));
  // The second group is the message: in "[SYSTEM_H](0000001A) > Abc.cpp(12) > text" it is "text".
  const std::regex prefix(R"(\[(SYSTEM_H|SYSTEM_M)\]\([0-9A-F]{8}\) > [A-Za-z]+\.cpp\(\d+\) > (.*))");
  const std::string expected[] = {
      U8(u8"ゲームコード(ZEVA)"),
      U8(u8"バージョン(0.00)"),
      U8(u8"動作モード(0)"),
      U8(u8"ルートディレクトリ("),
      U8(u8"システムコンフィグ初期化完了"),
      U8(u8"メモリブロック生成(size=32, num=1024)"),
      U8(u8"メモリブロック生成(size=64, num=1024)"),
      U8(u8"メモリブロック生成(size=128, num=1024)"),
      U8(u8"メモリブロック生成(size=512, num=512)"),
      U8(u8"メモリ管理初期化完了"),
      U8(u8"アプリケーション起動"),
      U8(u8"コマンドラインパラメータ(arg)"),
      U8(u8"アプリケーション終了"),
      U8(u8"メモリブロック破棄(Size=32, Num=1024, Free=1024"),
      U8(u8"メモリブロック破棄(Size=64, Num=1024, Free=1024"),
      U8(u8"メモリブロック破棄(Size=128, Num=1024, Free=1024"),
      U8(u8"メモリブロック破棄(Size=512, Num=512, Free=512"),
  };
  std::string line;
  size_t i = 0;
  std::smatch m;
  while (std::getline(lines, line)) {
    ASSERT_TRUE(std::regex_match(line, m, prefix)) << line;
    // rfind at position 0 means "begins with", so an entry may stop before a part that varies,
    // such as the folder name. The index moves on only at a match: other lines may stand in
    // between, but the entries must come in this order.
    if (i < std::size(expected) && m[2].str().rfind(expected[i], 0) == 0) ++i;
  }
#ifdef ZEV_NO_POOLS
  (void)i;
#else
  EXPECT_EQ(i, std::size(expected)) << "missing: " << (i < std::size(expected) ? expected[i] : "");
#endif
}

// Every program that starts the engine ends with the engine's message on
// stderr, though no log could be written yet.
TEST(Program, BadConfigurationFilesEndTheProgramWithTheirMessage) {
  std::string good = Bytes(TestSysConfig());
  std::string badHeader = good, badFooter = good;
  badHeader[1] = 'x';
  badFooter[345] = 'x';
  // Each edit starts from a fresh valid configuration, so a case holds a single fault and the
  // message can be tied to it.
  const auto with = [](std::function<void(ZEVSysConfig&)> edit) {
    ZEVSysConfig c = TestSysConfig();
    edit(c);
    return Bytes(c);
  };
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {good.substr(0, 347), U8(u8"システムコンフィグファイルが不正(FileSize=347)")},
      {badHeader, U8(u8"システムコンフィグファイルのヘッダ異常")},
      {badFooter, U8(u8"システムコンフィグファイルがフッタ異常")},
      {with([](ZEVSysConfig& c) { c.runMode = 3; }), U8(u8"システムコンフィグファイルの値が不正(RunMode=3)")},
      {with([](ZEVSysConfig& c) { c.runMode = -1; }), U8(u8"システムコンフィグファイルの値が不正(RunMode=-1)")},
      {with([](ZEVSysConfig& c) {
         c.pools[1] = {0xFFFFFFF1u, 1};
       }),
       U8(u8"システムコンフィグファイルの値が不正(Pools[1].BlockSize=4294967281)")},
      {with([](ZEVSysConfig& c) {
         c.pools[0] = {0xFFFFFFF0u, 2};
       }),
       U8(u8"システムコンフィグファイルの値が不正(Pools[0].BlockCount=2)")},
      {with([](ZEVSysConfig& c) {
         // 64 x 0x4000000 is 2 to the 32nd power, one more than 32 bits can hold, so the count is
         // refused although each number fits by itself.
         c.pools[2] = {64, 0x4000000u};
       }),
       U8(u8"システムコンフィグファイルの値が不正(Pools[2].BlockCount=67108864)")},
  };
  for (const char* program : {"tarvo", "tarvo-autoplay"}) {
    for (const auto& c : cases) {
      // A new folder for each run keeps the log and configuration of one case away from the next.
      ScopedTempDir dir;
      WriteHostFile(dir.File("syscfg.cfg"), c.bytes);
      Outcome o = RunProgramHere(dir, program, "");
      EXPECT_EQ(o.exitCode, 1) << program << ": " << c.message;
      EXPECT_NE(o.stderrText.find(c.message), std::string::npos) << program << ": " << o.stderrText;
      if (std::string(program) == "tarvo") {
        EXPECT_NE(o.stderrText.find(U8(u8"（例外コード：-6）")), std::string::npos) << o.stderrText;
      }
    }
  }
}

// A "syscfg.cfg" that is there but no file the program can read is no
// reason to fall back to the defaults somewhere else.
TEST(Program, AConfigurationThatIsNoFileIsRefused) {
  ScopedTempDir dir;
  std::filesystem::create_directory(dir.File("syscfg.cfg"));
  Outcome o = RunProgramHere(dir);
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_NE(o.stderrText.find(U8(u8"システムコンフィグファイルが読めない(fname=syscfg.cfg)")), std::string::npos)
      << o.stderrText;
}

TEST(Program, GameLoopRunParsesTheDataBasesThenLoadsTheirCaches) {
  // Both runs share this folder: the second finds the caches that the first one wrote. With a
  // folder each, the second run would parse again.
  ScopedTempDir dir;
  namespace fs = std::filesystem;
  // The data is copied because the program writes its caches beneath the folder it runs in.
  // Entries the game folder lacks are skipped.
  for (const char* entry : {"system.zdb", "resource.zdb", "DATA", "SOUND", "SCENARIO"})
    if (fs::exists(TestGameDir() + "/" + entry))
      fs::copy(TestGameDir() + "/" + entry, dir.File(entry), fs::copy_options::recursive);
  ZEVSysConfig c = TestSysConfig();
  c.runMode = 2;
  WriteSysConfig(dir.File("syscfg.cfg"), c);

  Outcome first = RunProgramHere(dir);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  EXPECT_TRUE(fs::exists(dir.File("_chace/system.dat")));
  EXPECT_TRUE(fs::exists(dir.File("_chace/resource.dat")));
  EXPECT_NE(first.log.find("データベースキャッシュ無効(fname=system.zdb)"), std::string::npos);

  Outcome second = RunProgramHere(dir);
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  EXPECT_NE(second.log.find("データベースキャッシュ有効(fname=_chace\\system.dat)"), std::string::npos);
  EXPECT_NE(second.log.find("データベースキャッシュ有効(fname=_chace\\resource.dat)"), std::string::npos);
  // Searched without a file name, so an invalid cache of any data base in the second run fails the
  // test.
  EXPECT_EQ(second.log.find("データベースキャッシュ無効"), std::string::npos);
#ifndef ZEV_NO_POOLS
  // Every block handed out during the run came back before the shutdown.
  std::regex destroyLine("メモリブロック破棄\\(Size=(\\d+), Num=(\\d+), Free=(\\d+), Peek=\\d+\\)");
  int pools = 0;
  for (std::sregex_iterator it(second.log.begin(), second.log.end(), destroyLine), end; it != end; ++it, ++pools)
    EXPECT_EQ((*it)[2], (*it)[3]) << it->str();
  // Without this count, a log with no matching line would pass, as the loop above would then
  // compare nothing.
  EXPECT_EQ(pools, 4);
#endif
}

}  // namespace
