/*
 * Runs the file layer and the clock against a real temporary folder, with names and paths written
 * as the game writes them, in code page 932 with backslashes. Results are checked through
 * std::filesystem and UTF-8 names, so the conversion is tested along with the operation.
 * ScopedTempDir gives each file test its own folder, in which the relative paths are resolved.
 */
#include "platform/common/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/common/Clock.h"
#include "tests/support/ScopedTempDir.h"

namespace {

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(Files, HostPathConvertsBeforeTurningSeparators) {
  // In code page 932 the second byte of both 表 and 能 is 5C, the backslash. Turning separators
  // before converting would cut these characters in two.
  EXPECT_EQ(plat::HostPath("DATA\\表\\能.zdb"), U8(u8"DATA/表/能.zdb"));
  EXPECT_EQ(plat::HostPath("_chace\\system.dat"), "_chace/system.dat");
}

TEST(Files, FoldersFilesAndCopies) {
  ScopedTempDir dir;
  EXPECT_EQ(plat::MakeDir("表"), 0);
  EXPECT_EQ(plat::MakeDir("表"), EEXIST);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File(U8(u8"表"))));

  // Text mode changes nothing: the carriage return and the 1A byte reach the disk as written.
  std::FILE* f = plat::Open("表\\a.txt", "wt");
  ASSERT_NE(f, nullptr);
  std::fputs(
      "line\r\n\x1A"
      "end",
      f);
  std::fclose(f);
  EXPECT_EQ(ReadHostFile(dir.File(U8(u8"表/a.txt"))),
            "line\r\n\x1A"
            "end");
  EXPECT_EQ(plat::Open("表", "rb"), nullptr);  // a folder is no file
  EXPECT_EQ(plat::Open("missing.txt", "rt"), nullptr);

  // The last argument forbids overwriting. The first copy finds no b.txt, the same call then fails
  // because it exists, and false replaces it.
  EXPECT_TRUE(plat::CopyFile("表\\a.txt", "b.txt", true));
  EXPECT_EQ(ReadHostFile(dir.File("b.txt")),
            "line\r\n\x1A"
            "end");
  EXPECT_FALSE(plat::CopyFile("表\\a.txt", "b.txt", true));
  EXPECT_TRUE(plat::CopyFile("表\\a.txt", "b.txt", false));
  EXPECT_FALSE(plat::CopyFile("none.txt", "c.txt", false));
  EXPECT_TRUE(plat::RemoveFile("b.txt"));
  EXPECT_FALSE(plat::FileExists("b.txt"));
}

TEST(Files, SyncsFilesAndTheFolderAPathLiesIn) {
  ScopedTempDir dir;
  std::FILE* f = plat::Open("a.txt", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("x", f);
  EXPECT_TRUE(plat::SyncFile(f));
  std::fclose(f);
  EXPECT_EQ(plat::MakeDir("表"), 0);
  // Only the folder has to exist, as 表\b.txt is never created. A bare name stands for the current
  // folder.
  for (const char* path : {"a.txt", "表\\b.txt", "表/b.txt"}) EXPECT_TRUE(plat::SyncFolderOf(path)) << path;
  EXPECT_FALSE(plat::SyncFolderOf("missing\\b.txt"));
}

TEST(Files, CurrentFolderFollowsChangeDir) {
  ScopedTempDir dir;
  ASSERT_EQ(plat::MakeDir("sub"), 0);
  ASSERT_TRUE(plat::ChangeDir("sub"));
  // The expected path is made canonical because the temporary folder may be reached through a
  // symbolic link.
  EXPECT_EQ(plat::CurrentDir(), std::filesystem::canonical(dir.File("sub")).string());
  EXPECT_FALSE(plat::ChangeDir("nowhere"));
  EXPECT_FALSE(plat::ProgramPath().empty());
}

TEST(Files, SearchMatchesPatternsCaseFoldedAndSorted) {
  ScopedTempDir dir;
  ASSERT_EQ(plat::MakeDir("SAVE"), 0);
  const std::string names8[] = {"b.zdb", "A.ZDB", "c.txt", U8(u8"表.zdb")};
  for (const std::string& name : names8) WriteHostFile(dir.File("SAVE/" + name), "x");
  std::vector<std::string> names;
  for (const auto& f : plat::FindFiles("SAVE\\*.zdb")) names.push_back(f.name);
  // Case is ignored both in matching and in sorting, so A.ZDB is found by *.zdb and comes before
  // b.zdb.
  EXPECT_EQ(names, (std::vector<std::string>{"A.ZDB", "b.zdb", "表.zdb"}));
  EXPECT_EQ(plat::FindFiles("SAVE\\*.*").size(), 4u);
  EXPECT_EQ(plat::FindFiles("SAVE\\?.txt").size(), 1u);
  EXPECT_TRUE(plat::FindFiles("NONE\\*").empty());
  auto dirs = plat::FindFiles("*");
  // The folder SAVE is the sole entry; "." and ".." are not reported.
  ASSERT_EQ(dirs.size(), 1u);
  EXPECT_TRUE(dirs[0].isDirectory);
}

TEST(Files, ModificationTimeAndLocalCalendar) {
  ScopedTempDir dir;
  WriteHostFile(dir.File("t.txt"), "x");
  timespec times[2] = {{1700000000, 123456789}, {1700000000, 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.File("t.txt").c_str(), times, 0), 0);
  auto mtime = plat::FileMTime("t.txt");
  ASSERT_TRUE(mtime);
  EXPECT_EQ(*mtime, 1700000000LL * 1000000000LL + 123456789LL);
  EXPECT_FALSE(plat::FileMTime("none.txt"));

  // The calendar is local time, so the zone is fixed to make the expected hour the same on every
  // machine.
  setenv("TZ", "UTC", 1);
  tzset();
  plat::CalendarTime t = plat::ToLocalCalendar(*mtime);
  EXPECT_EQ(t.year, 2023);
  EXPECT_EQ(t.month, 11);
  EXPECT_EQ(t.day, 14);
  // Days count from Sunday as 0, so this is a Tuesday.
  EXPECT_EQ(t.dayOfWeek, 2);
  EXPECT_EQ(t.hour, 22);
  EXPECT_EQ(t.minute, 13);
  EXPECT_EQ(t.second, 20);
  EXPECT_EQ(t.milliseconds, 123);
}

TEST(Clock, FakeClockIsSetAndAdvancedBySleep) {
  plat::SetFakeClock(0xFFFFFFF0u);
  EXPECT_EQ(plat::MsClock(), 0xFFFFFFF0u);
  plat::SleepMs(100);
  // 0xFFFFFFF0 + 0x64 is 0x100000054, of which the low 32 bits remain.
  EXPECT_EQ(plat::MsClock(), 0x54u);  // wraps like a 32-bit clock
  plat::UseRealClock();
  uint32_t before = plat::MsClock();
  plat::SleepMs(2);
  // The unsigned difference stays right even if the clock wraps between the two readings.
  EXPECT_GE(plat::MsClock() - before, 2u);
  EXPECT_TRUE(plat::TimerBegin());
}

}  // namespace
