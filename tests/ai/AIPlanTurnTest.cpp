// Whole planned turns on the small world: the draws of hero making, job
// changes, the reorganisation stop rule, Power miracles, new parties, and
// the same turn from the same seed.
#include <gtest/gtest.h>

#include "engine/core/ZEVRandom.h"
#include "game/autoplay/RuleHash.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/ai/AIWorld.h"
#include "tests/support/DrawProbe.h"

namespace {

// A god's turn from a fresh snapshot.
void PlanFor(AIWorld& w, int32_t god, AI& ai) {
  w.rule->RecalcWorld();
  ai.SetGod(god);
  ai.Prepare();
  ai.PlanTurn();
}

int32_t HeroesOf(AIWorld& w, int32_t god) {
  int32_t n = 0;
  for (const auto& hero : Heroes(*w.rule))
    if (hero->Align == Val(w.God(god).Align)) ++n;
  return n;
}

// A made hero draws age, retirement age and charisma, one draw per nature and
// one per skill, then per growth step two HP draws, one per growth of each
// skill (3 + 1 for job 1 in this world) and one for the nature its job may
// give.
constexpr int kMakeHeroDraws = 3 + 127 + 15 + 2 * (2 + 4 + 1);

TEST(AIPlanTurn, HeroMakingDrawsFivePerHeroAndOneToStop) {
  for (bool natures : {true, false}) {
    AIWorld w;
    if (!natures) Val(w.rule->GetNature(1).Character) = 0;
    AI ai(w);
    ZEVRandom::Seed(11);
    DrawProbe draws;
    PlanFor(w, 1, ai);
    const int k = HeroesOf(w, 1);
    EXPECT_GT(k, 0);
    EXPECT_EQ(draws.Count(), k * ((natures ? 5 : 4) + kMakeHeroDraws) + 1);
    EXPECT_EQ(w.commits, std::vector<int32_t>{1});
    EXPECT_EQ(int(ai.HeroPlans().size()), k);
  }
}

TEST(AIPlanTurn, HeroMakingStopsOnLevelAndOnMoney) {
  {
    AIWorld w;  // level 400 over the neutral god's 0: the stop draw always stops
    for (int i = 0; i < 4; ++i) w.AddHero(1, 1, 100, {0, 0, 0}, 0);
    AI ai(w);
    DrawProbe draws;
    PlanFor(w, 1, ai);
    EXPECT_EQ(HeroesOf(w, 1), 4);
    EXPECT_EQ(draws.Count(), 1);
  }
  {
    AIWorld w;  // a hero costs 100
    Val(w.God(1).ReliPt) = 99;
    AI ai(w);
    ZEVRandom::Seed(1);
    PlanFor(w, 1, ai);
    EXPECT_EQ(HeroesOf(w, 1), 0);
    EXPECT_EQ(Val(w.God(1).ReliPt), 99);
  }
}

TEST(AIPlanTurn, HeroMakingStopsWithoutNamesOrFreeHeroIds) {
  {
    AIWorld w;  // the stop draw, gender, quest and character; then no name
    ZEVAppDBAcs::GetInstance().HERO_NAME_MALE->clear();
    ZEVAppDBAcs::GetInstance().HERO_NAME_FEMALE->clear();
    AI ai(w);
    DrawProbe draws;
    PlanFor(w, 1, ai);
    EXPECT_EQ(HeroesOf(w, 1), 0);
    EXPECT_EQ(draws.Count(), 4);
    EXPECT_EQ(w.commits, std::vector<int32_t>{1});
  }
  {
    AIWorld w;  // a long game: every ID of the side taken by retired heroes
    while (w.rule->heroIds[1].FreeCount() != 0) w.Hero(w.AddHero(1, 1, 1, {})).HP = 0;
    const int before = HeroesOf(w, 1);
    AI ai(w);
    DrawProbe draws;
    PlanFor(w, 1, ai);
    EXPECT_EQ(HeroesOf(w, 1), before);
    EXPECT_EQ(draws.Count(), 1);
    EXPECT_EQ(w.commits, std::vector<int32_t>{1});
  }
}

TEST(AIPlanTurn, JobChangesOnlyForTwiceTheScore) {
  enum Way { None, Miracle, Facility };
  struct Case {
    std::vector<int32_t> skills;
    Way way;
    int32_t job;
    int32_t reliPt;
  };
  // Scores (job 1, job 2): 5 and 6 for the first hero, 8 and 24 for the
  // second; job 2 is reachable only through a miracle or a facility.
  const Case cases[] = {
      {{30, 10, 0}, Facility, 1, 50},
      {{5, 40, 0}, None, 1, 50},
      {{5, 40, 0}, Miracle, 2, 40},
      {{5, 40, 0}, Facility, 2, 30},
  };
  for (const Case& c : cases) {
    AIWorld w;
    Val(w.God(1).ReliPt) = 50;  // no hero making (a hero costs 100)
    if (c.way == Miracle) w.SetMiracle(3, {11, 2});
    if (c.way == Facility) {
      MutableArray(w.rule->GetFacility(1).Effect) = {4, 1, 4, 2};
      w.rule->IndexEffects();
    }
    const uint32_t id = w.AddHero(1, 1, 2, c.skills);
    AI ai(w);
    PlanFor(w, 1, ai);
    EXPECT_EQ(w.Hero(id).Job, c.job);
    EXPECT_EQ(w.Hero(id).Level, c.job == 1 ? 2 : 1);
    EXPECT_EQ(Val(w.God(1).ReliPt), c.reliPt);
    EXPECT_EQ(ai.FindHeroPlan(id)->Job, c.job);
  }
}

TEST(AIPlanTurn, PartyBelowHalfItsLimitStopsTheReorganisation) {
  for (int32_t firstCharisma : {10, 40}) {
    AIWorld w;
    Val(w.God(1).ReliPt) = 0;
    const uint32_t first =
        w.AddParty(1, 1, {w.AddHero(1, 1, 2, {10, 0, 0}, firstCharisma), w.AddHero(1, 1, 2, {10, 0, 0}, 0)});
    const uint32_t second = w.AddParty(1, 2, {w.AddHero(1, 1, 2, {10, 0, 0})});
    const uint32_t free = w.AddHero(1, 1, 2, {50, 0, 0}, 0);
    AI ai(w);
    PlanFor(w, 1, ai);
    // Charisma 10 gives the first party a limit of 0, which ends the step
    // before the second party is looked at.
    EXPECT_EQ(w.Party(first).Member.size(), 2u);
    const std::vector<uint32_t> expected = firstCharisma == 10 ? std::vector<uint32_t>{w.Party(second).Member[0]}
                                                               : std::vector<uint32_t>{w.Party(second).Member[0], free};
    EXPECT_EQ(std::vector<uint32_t>(w.Party(second).Member.begin(), w.Party(second).Member.end()), expected);
    EXPECT_EQ(w.Hero(free).PartyId, firstCharisma == 10 ? 0u : second);
  }
}

TEST(AIPlanTurn, PowerMiracleGoesToTheHolyAreaInsteadOfHeroes) {
  AIWorld w;
  w.SetMiracle(1, {1, 3});
  w.SetMiracle(2, {20, 5});  // a party miracle, not used this turn
  const uint32_t party = w.AddParty(1, 1, {w.AddHero(1, 1, 2, {10, 0, 0})});
  AI ai(w);
  PlanFor(w, 1, ai);
  EXPECT_NE(Rule::GetMiraclePlan(1, 1, 1), 0);
  EXPECT_EQ(Val(w.God(1).ReliPt), 990);
  EXPECT_EQ(HeroesOf(w, 1), 1);
  EXPECT_EQ(w.Party(party).Miracle[2], 0);
}

TEST(AIPlanTurn, NewPartiesWhilePartyPointsLast) {
  AIWorld w;
  Val(w.God(1).ReliPt) = 0;
  Val(w.God(1).PartyPt) = 25;
  const uint32_t leader = w.AddHero(1, 1, 2, {10, 0, 0});
  const uint32_t member = w.AddHero(1, 1, 2, {30, 0, 0}, 0);
  w.AddHero(1, 1, 2, {30, 0, 0}, 0);  // no leader: charisma 0
  AI ai(w);
  PlanFor(w, 1, ai);
  ASSERT_EQ(Parties(*w.rule).size(), 1u);
  const PartyData& made = *Parties(*w.rule)[0];
  EXPECT_EQ(made.Name, "White 1");
  EXPECT_EQ(std::vector<uint32_t>(made.Member.begin(), made.Member.end()), (std::vector<uint32_t>{leader, member}));
  EXPECT_TRUE(made.Area == 1 || made.Area == 2);
  EXPECT_EQ(Val(w.God(1).PartyPt), 15);
  EXPECT_EQ(ai.FindHeroPlan(leader)->PartyId, made.ID);
}

TEST(AIPlanTurn, SameSeedSamePlan) {
  auto play = [](uint32_t seed) {
    AIWorld w;
    Val(w.God(1).PartyPt) = 40;
    Val(w.God(2).PartyPt) = 40;
    w.SetMiracle(4, {8});
    w.AddParty(2, 4, {w.AddHero(2, 1, 3, {20, 20, 0})});
    AI first(w), second(w);
    ZEVRandom::Seed(seed);
    PlanFor(w, 1, first);
    PlanFor(w, 2, second);
    return std::pair{RuleHash::Of(*w.rule), ZEVRandom::GetState()};
  };
  EXPECT_EQ(play(9), play(9));
  EXPECT_NE(play(9).first, play(10).first);
}

}  // namespace
