// Replays the parser fuzz target's corpus as an ordinary test, and holds the
// engine's parser and name reading to the former ones on the game's data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/db/ZEVDBNameScan.h"
#include "tests/db/DbTestSupport.h"
#include "tests/support/TestGameDir.h"
#include "tools/support/DbFuzzInput.h"
#include "tools/support/DbReferenceParser.h"
#include "tools/support/DbTreeCompare.h"

using FuzzCorpusTest = DbTest;

TEST_F(FuzzCorpusTest, EveryCorpusInputHoldsTheParserChecks) {
  // The tests get the data sources' folder, which lies beside tests/.
  const char* dataSources = std::getenv("TARVO_DATA_SRC");
  ASSERT_NE(dataSources, nullptr);
  const std::filesystem::path corpus = std::filesystem::path(dataSources).parent_path() / "tests" / "db" / "corpus";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(CheckParserInput(dir.string(), bytes), "") << entry.path();
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
}

// Every shipped data base parses to the same records and defines, under the
// same numbers, with the engine's parser as with the former one, and every
// record name reads as the former AddRecord read it.
TEST_F(FuzzCorpusTest, TheShippedDataParseAsWithTheFormerParser) {
  std::vector<std::string> files = {"system.zdb", "resource.zdb", "DATA/data.zdb"};
  for (const std::string& scenario : ShippedScenarioNames()) files.push_back("SCENARIO/" + scenario);
  ZEVDBNameScan scan;
  for (const std::string& file : files) {
    const std::string path = TestGameDir() + "/" + file;
    ZEVDBMng former(0);
    std::vector<ZEVDBParsePlace> chain;
    dbref::ParseFile(former, path, "userdb", chain);
    mng = std::make_unique<ZEVDBMng>(0);
    mng->ParseFile(path, "userdb");
    EXPECT_EQ(StateDifference(*mng, former), "") << file;
    for (uint32_t number = 0; number < mng->RecordCount(); ++number) {
      const ZEVDBRecord* record = mng->GetRecord(number, 0, false);
      if (!record) continue;
      const std::string name = record->FullName();
      const dbref::NameReading reading = dbref::ReadName(name);
      ASSERT_EQ(scan.Scan(name), ZEVDBNameScan::kWhole) << name;
      EXPECT_EQ(reading.verdict, ZEVDBNameScan::kWhole) << name;
      EXPECT_EQ(std::vector<std::string>(scan.Parts().begin(), scan.Parts().end()), reading.parts) << name;
    }
  }
}
