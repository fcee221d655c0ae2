// Replays the parser fuzz target's corpus as an ordinary test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/db/DbTestSupport.h"
#include "tools/support/DbFuzzInput.h"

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
