// The shipped game data base and every shipped scenario load into the rules
// and recalculate without error.
#include <filesystem>

#include "engine/db/ZEVDBMng.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/rules/RuleTestSupport.h"
#include "tests/support/TestGameDir.h"

namespace {

TEST_F(RuleTest, ShippedDataAndScenariosLoad) {
  const std::filesystem::path root(TestGameDir());
  std::vector<std::filesystem::path> scenarios;
  for (const auto& entry : std::filesystem::directory_iterator(root / "SCENARIO"))
    if (entry.path().extension() == ".zdb") scenarios.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the order of the runs the same everywhere.
  std::sort(scenarios.begin(), scenarios.end());
  // Without a scenario the loop below would pass while checking nothing.
  ASSERT_FALSE(scenarios.empty());

  ZEVDBMng& db = ZEVDBMng::GetInstance();
  for (const std::filesystem::path& scenario : scenarios) {
    SCOPED_TRACE(scenario.string());
    // The data base and the scenario are parsed into the same tree, so what the previous scenario
    // put there has to go first.
    db.DeleteTreeIfThere("userdb");
    const auto [code, message] = Raised([&] {
      db.ParseFile((root / "DATA" / "data.zdb").string(), "userdb");
      db.ParseFile(scenario.string(), "userdb");
      // Runs after both parses, so that the records of the data base and of the scenario are
      // present.
      ZEVAppDBAcs::GetInstance().LoadRecords();
      Rule rule;
      rule.InitScenario();
      rule.RecalcWorld();
      EXPECT_GT(rule.gods[1].Income, 0);
      EXPECT_GT(rule.gods[2].Income, 0);
      EXPECT_FALSE(rule.gods[1].JobFilter.empty());
      EXPECT_FALSE(rule.characterNatures.empty());
    });
    // Code 0 means that nothing was raised; otherwise the message says what went wrong.
    EXPECT_EQ(code, 0) << message;
  }
}

}  // namespace
