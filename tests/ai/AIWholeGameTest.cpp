// Whole games between two computer-planned gods: every shipped scenario plays
// to its end, the state stays consistent after every phase, and the same seed
// plays the same game.
#include <gtest/gtest.h>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVRandom.h"
#include "game/ai/AIRuleAccess.h"
#include "game/autoplay/AutoGame.h"
#include "game/autoplay/GameChecks.h"
#include "game/autoplay/GameFolder.h"
#include "game/autoplay/RuleHash.h"
#include "tests/ai/AIWorld.h"
#include "tests/support/ScopedEngine.h"
#include "tests/support/TestGameDir.h"

namespace {

struct Played {
  std::vector<uint64_t> hashes;  // after every phase
  size_t partiesFormed = 0;
  size_t heroesMade = 0;
};

Played Play(const GameFolder& folder, const std::string& scenario, uint32_t seed) {
  folder.LoadScenario(scenario);
  ZEVRandom::Seed(seed);
  AutoGame game([](int32_t no) { return std::string(no == 188 ? "W%d" : "B%d"); });
  Rule& rule = game.GetRule();
  const size_t heroes = Heroes(rule).size();
  const size_t parties = Parties(rule).size();
  Played played;
  game.PlayToEnd([&](int32_t phase) {
    played.hashes.push_back(RuleHash::Of(rule));
    for (const std::string& f : GameChecks::Faults(rule))
      ADD_FAILURE() << scenario << " turn " << WorldTurn() << " phase " << phase << ": " << f;
  });
  EXPECT_TRUE(game.IsOver());
  played.heroesMade = Heroes(rule).size() - heroes;
  played.partiesFormed = Parties(rule).size() - parties;
  return played;
}

// The game folder, read as the game reads it, ships the scenarios the
// tests below play.
TEST(AIWholeGame, TheGameFolderShipsScenarios) {
  const ScopedEngine engine;
  const GameFolder folder;
  std::vector<std::string> expected;
  for (const std::string& name : ShippedScenarioNames()) expected.push_back("SCENARIO\\" + name);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(folder.Scenarios(), expected);
}

// One test per shipped scenario, so the games run side by side and each has
// the whole test time-out.
class AIWholeGameOn : public ::testing::TestWithParam<std::string> {};

TEST_P(AIWholeGameOn, ShippedScenarioPlaysToItsEndTheSameWayEveryTime) {
  const ScopedEngine engine;  // its log and settings stay out of the game folder
  const GameFolder folder;
  const std::string scenario = "SCENARIO\\" + GetParam();
  const Played first = Play(folder, scenario, 7);
  const Played again = Play(folder, scenario, 7);
  EXPECT_EQ(first.hashes, again.hashes) << scenario;
  EXPECT_GT(first.heroesMade, 0u) << scenario;
  EXPECT_GT(first.partiesFormed, 0u) << scenario;
  EXPECT_NE(Play(folder, scenario, 8).hashes, first.hashes) << scenario;
}

INSTANTIATE_TEST_SUITE_P(Shipped, AIWholeGameOn, ::testing::ValuesIn(ShippedScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param.substr(0, info.param.find('.'));
                         });

// The checks the whole games run after every phase see the rules'
// invariants as well as values the recalculation left disagreeing.
TEST(AIWholeGame, TheChecksSeeABrokenState) {
  AIWorld w;
  const uint32_t hero = w.AddHero(1, 1, 1, {0, 10, 10, 10});
  const uint32_t party = w.AddParty(1, 2, {hero});
  ASSERT_TRUE(GameChecks::Faults(*w.rule).empty());
  w.Hero(hero).HP = w.Hero(hero).MaxHP + 1;
  w.Hero(hero).PartyId = 0;
  w.Area(2).PartyIds.clear();
  const std::vector<std::string> faults = GameChecks::Faults(*w.rule);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0], StrFormat("不正なデータ値(rname=userdb.SCENARIO.SCE_HERO.Hero_%d.HP, value=21)", hero));
  EXPECT_EQ(faults[1], StrFormat("hero %d in party %d names party 0", hero, party));
  EXPECT_EQ(faults[2], "area 2 lists other parties than stand there");
}

// One game on each shipped scenario, pinned by a digest of the state after
// every phase, so that a change meant to keep the games as they are (making
// the rules or the computer player faster) shows when it does not. A change
// of the shipped data, or one meant to alter the games, updates these
// values: the failure prints the new ones.
TEST(AIWholeGame, GoldenGamesOnTheShippedScenarios) {
  const ScopedEngine engine;
  const GameFolder folder;
  const struct {
    const char* scenario;
    uint64_t digest;
    int32_t turns;
  } golden[] = {{"sce_01.zdb", 0x0a706d6fc0429394ull, 40},
                {"sce_02.zdb", 0x5ead086522b7cbfeull, 60},
                {"sce_03.zdb", 0xbea38fc9141c8c72ull, 51}};
  for (const auto& g : golden) {
    const Played played = Play(folder, std::string("SCENARIO\\") + g.scenario, 1);
    uint64_t digest = 0;
    for (uint64_t hash : played.hashes) digest = digest * 31 + hash;
    EXPECT_EQ(digest, g.digest) << g.scenario << ": 0x" << std::hex << digest;
    EXPECT_EQ(WorldTurn(), g.turns) << g.scenario;
  }
}

// Whole games on the small world from three seeds, pinned by a digest of the
// state after every phase, so that a change of the order of random draws (in
// the computer player or the rules) shows. A change that is meant to alter
// the games updates these values: the failure prints the new ones.
TEST(AIWholeGame, GoldenGamesOnTheSmallWorld) {
  const struct {
    uint32_t seed;
    uint64_t digest;
    int32_t turns;
  } golden[] = {{1, 0x3091caa1464a68fdull, 40}, {2, 0x72e06598d36975fdull, 40}, {3, 0xb4ff29dd9440e095ull, 40}};
  for (const auto& g : golden) {
    AIWorld w;
    ZEVRandom::Seed(g.seed);
    AutoGame game(w.GetTextSource(), std::move(w.rule));
    uint64_t digest = 0;
    game.PlayToEnd([&](int32_t phase) {
      digest = digest * 31 + RuleHash::Of(game.GetRule());
      for (const std::string& f : GameChecks::Faults(game.GetRule()))
        ADD_FAILURE() << "turn " << WorldTurn() << " phase " << phase << ": " << f;
    });
    EXPECT_EQ(digest, g.digest) << "seed " << g.seed << ": 0x" << std::hex << digest;
    EXPECT_EQ(WorldTurn(), g.turns) << "seed " << g.seed;
    EXPECT_FALSE(Heroes(game.GetRule()).empty());
    EXPECT_FALSE(Parties(game.GetRule()).empty());
  }
}

}  // namespace
