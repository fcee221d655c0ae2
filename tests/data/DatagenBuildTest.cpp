// The game folder's generator refuses broken sources with the file, line
// and reason, so a broken source fails the build rather than the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/ScopedTempDir.h"
#include "tests/support/TestGameDir.h"

namespace fs = std::filesystem;

namespace {
struct Edit {
  const char* file;  // under the source folder
  const char* from;  // ASCII: the sources are UTF-8, this test's literals are not
  const char* to;
  const char* fault;
};
}  // namespace

TEST(DatagenBuild, RefusesBrokenSourcesNamingFileAndReason) {
  const std::string datagen = BuildToolPath("datagen");
  const Edit edits[] = {
      {"resource/texts.tsv", "181\td\t", "181\t-\t", "texts.tsv:"},
      {"resource/texts.tsv", "186\t-\t", "186\ts\t", "conversions are ''"},
      {"resource/texts.tsv", "142\t-\t127.0.0.1", "142\t-\t100%", "starts no %d"},
      {"tables/GOD.tsv", "\t0xFFFFD040\t80", "\"\t0xFFFFD040\t80", "holds a double quote"},
      {"tables/RACE.tsv", "\t0xFFE0C0A0\t0\t", "\t0xFFE0C0A0\t", "RACE.tsv:"},
      {"world/areas.tsv", "\t48\t141\t", "\t36\t190\t", "area 2 has no land"},
      {"scenario/sce_03.tsv", "20002\t", "15000\t", "lies in neither side's range"},
      {"scenario/sce_01.tsv", "MaxTurn\t40", "MaxTurn\tforty", "not a number"},
  };
  for (const Edit& e : edits) {
    ScopedTempDir dir;
    const fs::path src = fs::path(dir.Path()) / "src";
    fs::copy(TestDataSourceDir(), src, fs::copy_options::recursive);
    std::string text = ReadHostFile((src / e.file).string());
    size_t at = text.find(e.from);
    ASSERT_NE(at, std::string::npos) << e.file << ": " << e.from;
    text.replace(at, std::string(e.from).size(), e.to);
    WriteHostFile((src / e.file).string(), text);
    const std::string said = dir.File("said.txt");
    int rc = std::system(
        (datagen + " build " + src.string() + " " + dir.File("out") + " " + dir.File("game") + " 2>" + said).c_str());
    std::string message = ReadHostFile(said);
    EXPECT_NE(rc, 0) << e.file << ": " << e.to;
    EXPECT_NE(message.find(e.fault), std::string::npos) << e.file << ": " << message;
  }
}
