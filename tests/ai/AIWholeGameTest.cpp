// Whole games between two computer-planned gods on the shipped data: every
// scenario plays to its end, the state stays consistent after every turn, and
// the same seed plays the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVRandom.h"
#include "game/ai/AIRuleAccess.h"
#include "game/ai/AutoGame.h"
#include "game/ai/GameFolder.h"
#include "game/ai/RuleHash.h"
#include "tests/ai/AIWorld.h"
#include "tests/support/ScopedEngine.h"

namespace {

// What must hold between turns, as readable faults.
std::vector<std::string> Faults(Rule& rule) {
  std::vector<std::string> faults;
  auto fault = [&](std::string text) { faults.push_back(std::move(text)); };
  std::set<uint32_t> heroIds, partyIds;
  std::map<uint32_t, uint32_t> partyOfHero;
  for (const auto& hero : Heroes(rule)) {
    if (!heroIds.insert(hero->ID).second) fault(StrFormat("hero %d twice", hero->ID));
    const uint32_t base = GetAlignSide(hero->Align) == SideWhite ? 10000 : 20000;
    if (hero->ID < base || hero->ID > base + 4096) fault(StrFormat("hero %d outside its side's IDs", hero->ID));
    if (hero->HP < 0 || hero->HP > std::max(hero->MaxHP, 0)) fault(StrFormat("hero %d HP %d", hero->ID, hero->HP));
    if (hero->Level < 1 || hero->Level > 100) fault(StrFormat("hero %d level %d", hero->ID, hero->Level));
  }
  for (const auto& party : Parties(rule)) {
    if (!partyIds.insert(party->ID).second) fault(StrFormat("party %d twice", party->ID));
    if (party->Tie < 0 || party->Tie > 100) fault(StrFormat("party %d morale %d", party->ID, party->Tie));
    if (party->Member.empty() && party->Area != 0) fault(StrFormat("empty party %d in area %d", party->ID, party->Area));
    for (uint32_t id : party->Member) {
      const HeroData* hero = rule.FindHero(id);
      if (!hero) {
        fault(StrFormat("party %d lists missing hero %d", party->ID, id));
        continue;
      }
      if (hero->HP == 0) fault(StrFormat("party %d lists fallen hero %d", party->ID, id));
      if (hero->PartyId != party->ID) fault(StrFormat("hero %d in party %d says %d", id, party->ID, hero->PartyId));
      if (!partyOfHero.emplace(id, party->ID).second) fault(StrFormat("hero %d in two parties", id));
    }
  }
  for (int32_t a = 1; a < AreaCount(rule); ++a) {
    const AreaRec& area = rule.GetArea(a);
    if (!area.InPlay()) continue;
    std::multiset<uint32_t> listed(area.PartyIds.begin(), area.PartyIds.end()), standing;
    for (const auto& party : Parties(rule))
      if (party->Area == a) standing.insert(party->ID);
    if (listed != standing) fault(StrFormat("area %d lists other parties than stand there", a));
    if (Val(area.Align) < -100 || Val(area.Align) > 100) fault(StrFormat("area %d align %d", a, Val(area.Align)));
    if (Val(area.Secure) < 0 || Val(area.Secure) > 100) fault(StrFormat("area %d secure %d", a, Val(area.Secure)));
  }
  for (int32_t g = 1; g <= 2; ++g) {
    const GodRec& god = rule.GetGod(g);
    if (Val(god.ReliPt) < -99999999 || Val(god.ReliPt) > 99999999) fault(StrFormat("god %d points %d", g, Val(god.ReliPt)));
    if (Val(god.Level) < 0 || Val(god.Level) > 100) fault(StrFormat("god %d level %d", g, Val(god.Level)));
  }
  if (WorldPower() < -100 || WorldPower() > 100) fault(StrFormat("power %d", WorldPower()));
  if (WorldTurn() > WorldMaxTurn()) fault(StrFormat("turn %d past %d", WorldTurn(), WorldMaxTurn()));
  return faults;
}

struct Played {
  std::vector<uint64_t> hashes;  // after every turn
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
  game.PlayToEnd([&] {
    played.hashes.push_back(RuleHash::Of(rule));
    for (const std::string& f : Faults(rule)) ADD_FAILURE() << scenario << " turn " << WorldTurn() << ": " << f;
  });
  EXPECT_TRUE(game.IsOver());
  played.heroesMade = Heroes(rule).size() - heroes;
  played.partiesFormed = Parties(rule).size() - parties;
  return played;
}

TEST(AIWholeGame, EveryShippedScenarioPlaysToItsEndTheSameWayEveryTime) {
  const ScopedEngine engine;  // its log and settings stay out of the game folder
  const GameFolder folder;
  const std::vector<std::string> scenarios = folder.Scenarios();
  ASSERT_FALSE(scenarios.empty());
  for (const std::string& scenario : scenarios) {
    const Played first = Play(folder, scenario, 7);
    const Played again = Play(folder, scenario, 7);
    EXPECT_EQ(first.hashes, again.hashes) << scenario;
    EXPECT_GT(first.heroesMade, 0u) << scenario;
    EXPECT_GT(first.partiesFormed, 0u) << scenario;
    EXPECT_NE(Play(folder, scenario, 8).hashes, first.hashes) << scenario;
  }
}

// Whole games on the small world from three seeds, pinned by a digest of the
// state after every turn, so that a change of the order of random draws (in
// the computer player or the rules) shows. A change that is meant to alter
// the games updates these values: the failure prints the new ones.
TEST(AIWholeGame, GoldenGamesOnTheSmallWorld) {
  const struct {
    uint32_t seed;
    uint64_t digest;
    int32_t turns;
  } golden[] = {{1, 0x604734b5e1e644eaull, 40}, {2, 0xbe23d6d189907f2bull, 40}, {3, 0x3f135e573aa46212ull, 40}};
  for (const auto& g : golden) {
    AIWorld w;
    ZEVRandom::Seed(g.seed);
    AutoGame game(w.GetTextSource(), std::move(w.rule));
    uint64_t digest = 0;
    game.PlayToEnd([&] {
      digest = digest * 31 + RuleHash::Of(game.GetRule());
      for (const std::string& f : Faults(game.GetRule())) ADD_FAILURE() << "turn " << WorldTurn() << ": " << f;
    });
    EXPECT_EQ(digest, g.digest) << "seed " << g.seed << ": 0x" << std::hex << digest;
    EXPECT_EQ(WorldTurn(), g.turns) << "seed " << g.seed;
    EXPECT_FALSE(Heroes(game.GetRule()).empty());
    EXPECT_FALSE(Parties(game.GetRule()).empty());
  }
}

}  // namespace
