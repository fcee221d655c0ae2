// The computer player's statistics and candidate lists on the small world.
// Race 1 has capability 60 in skills 1 to 3; job 1 grows skills 1 and 2 by 3
// and 1, job 2 skills 2 and 3 by 3 and 1; the low capability is 50 percent and
// a new hero gets 2 growth steps, so a level-2 hero is expected to have
// (60 * 50 / 100 + 60) / 2 * (2 + 2) * growth / 100 in a skill.
#include <gtest/gtest.h>

#include "engine/core/ZEVRandom.h"
#include "game/autoplay/RuleHash.h"
#include "tests/ai/AIWorld.h"
#include "tests/support/DrawProbe.h"

namespace {

// Ties a world to an AI whose plans have been built from it, with lookups for the plans the tests
// feed to single calculation steps.
struct Prepared {
  AIWorld& w;
  AI ai;
  // Heroes, parties and hit points must be set before this runs: RecalcWorld refreshes the derived
  // values and Prepare then builds the plans. Later changes to a plan stay in the plan, which lets
  // a test force inputs.
  explicit Prepared(AIWorld& world, int32_t god = 1) : w(world), ai(world) {
    ai.SetGod(god);
    w.rule->RecalcWorld();
    ai.Prepare();
  }
  GodPlan& God(int32_t g) { return *ai.GodPlans()[size_t(g)]; }
  HeroPlan& Hero(uint32_t id) { return *ai.FindHeroPlan(id); }
  // Throws instead of returning null, so a missing plan ends the test at the lookup.
  PartyPlan& Party(uint32_t id) {
    for (const auto& plan : ai.PartyPlans())
      if (plan->ID == id) return *plan;
    throw std::runtime_error("no party plan");
  }
};

TEST(AIGodStatistics, WeightsFavourWhatTheGodLacks) {
  AIWorld w;
  w.AddHero(1, 1, 2, {30, 10, 0});
  w.AddHero(1, 2, 3, {10, 0, 0});
  w.AddHero(2, 1, 50, {90, 90, 90});  // the other side counts nowhere
  Prepared p(w);
  GodPlan& god = p.God(1);
  p.ai.CalcGodLevel(god);
  p.ai.CalcRaceJobWeights(god);
  p.ai.CalcSkillWeights(god);
  // The levels are summed, 2 + 3, not averaged.
  EXPECT_EQ(god.Level, 5);
  EXPECT_EQ(god.RaceCounts[1], 2);
  // Both heroes are of race 1, so its weight is 100 - 2 * 100 / 2 = 0, while each job has one of
  // the two heroes and keeps 50.
  EXPECT_EQ(god.RaceWeights[1], 0);
  EXPECT_EQ(god.RaceWeights[2], 100);
  EXPECT_EQ(god.JobWeights[1], 50);
  EXPECT_EQ(god.JobWeights[2], 50);
  EXPECT_EQ(god.JobWeights[3], 100);
  EXPECT_EQ(god.SkillSums[1], 40);
  EXPECT_EQ(god.SkillWeights[1], 20);  // 100 - 40 * 100 / 50
  EXPECT_EQ(god.SkillWeights[2], 80);
  EXPECT_EQ(god.SkillWeights[3], 100);

  // With no heroes the totals that the shares are divided by are zero, and each weight has to come
  // out at the full 100.
  GodPlan& none = p.God(0);  // the neutral god has no heroes
  p.ai.CalcGodLevel(none);
  p.ai.CalcRaceJobWeights(none);
  p.ai.CalcSkillWeights(none);
  EXPECT_EQ(none.Level, 0);
  for (size_t i = 1; i < 16; ++i) {
    EXPECT_EQ(none.RaceWeights[i], 100);
    EXPECT_EQ(none.JobWeights[i], 100);
    EXPECT_EQ(none.SkillWeights[i], 100);
  }
}

TEST(AIHeroValue, ValuesAndJobScores) {
  struct Case {
    std::vector<int32_t> skills;
    // A value is the skill as a percentage of the expected one: 30 * 100 / 5 = 600 and 10 * 100 /
    // 1 = 1000. Where nothing is expected, as in skill 3, the value is 0 even for a skill of 50.
    std::array<int32_t, 4> values;  // skills 0 to 3
    // The scores agree with value times the job's growth, summed and divided by 500, rounded down.
    // In the first case job 1 has 600 * 3 + 1000 * 1 = 2800, so 5, and job 2 has 1000 * 3 = 3000,
    // so 6. A hero without any value gets no candidates.
    std::vector<WeightedId> jobs;
  };
  // Expected skill at level 2: 45 * 4 * 3 / 100 = 5 in skill 1, 45 * 4 * 1 /
  // 100 = 1 in skill 2, nothing in skill 3 (no growth for job 1).
  const Case cases[] = {
      {{30, 10, 0}, {0, 600, 1000, 0}, {{1, 5}, {2, 6}}},
      {{5, 40, 0}, {0, 100, 4000, 0}, {{1, 8}, {2, 24}}},
      {{0, 0, 50}, {0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    AIWorld w;
    const uint32_t id = w.AddHero(1, 1, 2, c.skills);
    Prepared p(w);
    HeroPlan& hero = p.Hero(id);
    p.ai.CalcHeroValue(hero);
    p.ai.ListJobCandidates(hero);
    for (size_t s = 0; s < 4; ++s) EXPECT_EQ(hero.Values[s], c.values[s]) << "skill " << s;
    ASSERT_EQ(hero.JobCandidates.size(), c.jobs.size());
    for (size_t i = 0; i < c.jobs.size(); ++i) {
      EXPECT_EQ(hero.JobCandidates[i].id, c.jobs[i].id);
      EXPECT_EQ(hero.JobCandidates[i].weight, c.jobs[i].weight);
    }
  }
}

TEST(AIPartyStatistics, HealthLevelStrengthNeedAndThreat) {
  AIWorld w;
  const uint32_t a = w.AddHero(1, 1, 2, {30, 10, 0});
  const uint32_t b = w.AddHero(1, 1, 4, {0, 0, 50});  // only a skill against monsters
  // High skills and level make it show at once if this hero, dead by the time the plans are built,
  // is counted in a sum.
  const uint32_t gone = w.AddHero(1, 1, 9, {90, 90, 90});
  const uint32_t enemy = w.AddHero(2, 1, 3, {40, 0, 0});
  w.Hero(a).HP = 10;
  w.Hero(a).Nature[1] = 1;  // support 5
  w.rule->RecalcHero(&w.Hero(a));
  const uint32_t party = w.AddParty(1, 2, {a, b, gone});
  w.Party(party).Item.push_back(1);  // Power 10
  w.rule->RecalcParty(&w.Party(party));
  w.Hero(gone).HP = 0;  // no plan, but still a member
  const uint32_t other = w.AddParty(2, 2, {enemy});
  Val(w.Area(2).MonsterID) = 1;
  Val(w.Area(2).MonsterHP) = 30;

  Prepared p(w);
  PartyPlan& plan = p.Party(party);
  // Every party is worked out, not just the one under test, because the threat below reads the
  // enemy party's strength.
  for (const auto& each : p.ai.PartyPlans()) {
    p.ai.CalcPartyHp(*each);
    p.ai.CalcPartyLevelFactor(*each);
    p.ai.CalcPartyStrength(*each);
    p.ai.CalcPartyTotalLevel(*each);
    p.ai.CalcPartyNeed(*each);
  }
  p.ai.CalcPartyThreat(plan);
  EXPECT_EQ(plan.HpPercent, 50);    // (50 + 100) / 3 members
  EXPECT_EQ(plan.LevelFactor, 85);  // average level 6 / 3 = 2
  EXPECT_EQ(plan.Strength, 15);     // (15 + 5) / 2 skills, plus support 5
  EXPECT_EQ(plan.TotalLevel, 6);
  EXPECT_EQ(plan.Need, 125);  // (100 - 50) / 2 + 10 * Power 10
  // The enemy's single skill of 40 counts in full, so the divisor is not a fixed number of skills.
  EXPECT_EQ(p.Party(other).Strength, 40);
  // 40 from the enemy party plus 1 from the monster.
  EXPECT_EQ(plan.Threat, 41);  // the enemy's strength and the monster's level 1
  EXPECT_EQ(plan.Situation, PartyPlan::EnemyHere | PartyPlan::EnemyAndTreasure | PartyPlan::MonsterHere);
}

TEST(AIPartyStatistics, PartyWithoutKnownMembersKeepsNeutralValues) {
  AIWorld w;
  const uint32_t a = w.AddHero(1, 1, 2, {30, 10, 0});
  const uint32_t party = w.AddParty(1, 2, {a});
  // Set before the plans are built, so the party has a plan but its only member has none.
  w.Hero(a).HP = 0;
  Prepared p(w);
  PartyPlan& plan = p.Party(party);
  plan.HpPercent = plan.LevelFactor = plan.Strength = plan.TotalLevel = -7;  // all recomputed
  p.ai.CalcPartyHp(plan);
  p.ai.CalcPartyLevelFactor(plan);
  p.ai.CalcPartyStrength(plan);
  p.ai.CalcPartyTotalLevel(plan);
  EXPECT_EQ(plan.HpPercent, 0);
  // With no levels to average the factor is 100, while the other three results drop to 0.
  EXPECT_EQ(plan.LevelFactor, 100);
  EXPECT_EQ(plan.Strength, 0);
  EXPECT_EQ(plan.TotalLevel, 0);
}

TEST(AIMemberCandidates, ScoredOnTrialsThatLeaveTheRulesAlone) {
  AIWorld w;
  const uint32_t leader = w.AddHero(1, 1, 2, {10, 0, 0});
  const uint32_t strong = w.AddHero(1, 1, 2, {30, 0, 0});
  const uint32_t other = w.AddHero(1, 1, 2, {0, 20, 0});
  w.AddHero(1, 1, 2, {5, 0, 0});    // adds nothing
  w.AddHero(2, 1, 2, {90, 90, 0});  // the other side
  Prepared p(w);
  PartyData trial;
  // The trial party is a local object that never joins the world, so its limit has to be computed
  // by hand with RecalcParty.
  trial.Member = {leader};
  w.rule->RecalcParty(&trial);
  ASSERT_EQ(trial.MemberLimit, 2);  // charisma 40 * 5 / 100

  // The hash covers the rules as they stand before the listing, so a trial that leaked into them
  // would show up as a difference.
  const uint64_t before = RuleHash::Of(*w.rule);
  GodPlan& god = p.God(1);
  p.ai.ListPartyMemberCandidates(god, trial);
  EXPECT_EQ(RuleHash::Of(*w.rule), before);
  EXPECT_EQ(w.Hero(strong).PartyId, 0u);
  ASSERT_EQ(god.MemberCandidates.size(), 2u);
  // A candidate's id is an index into HeroPlans, not a hero ID.
  EXPECT_EQ(p.ai.HeroPlans()[god.MemberCandidates[0].id]->ID, strong);
  // The weight is what the hero adds to the trial party: 30 over the leader's 10 in skill 1. The
  // other hero brings 20 in skill 2, where the leader has 0, and a skill of 5 stays below the
  // leader's 10.
  EXPECT_EQ(god.MemberCandidates[0].weight, 20);
  EXPECT_EQ(p.ai.HeroPlans()[god.MemberCandidates[1].id]->ID, other);
  EXPECT_EQ(god.MemberCandidates[1].weight, 20);

  // A third member would pass the limit, however good.
  trial.Member.push_back(strong);
  // Now the party has two members and a limit of 2. The list still holds the earlier two entries,
  // so the call must also empty it.
  w.rule->RecalcParty(&trial);
  p.ai.ListPartyMemberCandidates(god, trial);
  EXPECT_TRUE(god.MemberCandidates.empty());
}

TEST(AIAreaCandidates, OneDrawPerAllowedArea) {
  AIWorld w;
  for (int32_t god : {1, 2}) {
    Val(w.God(god).PartyPt) = 20;
    Prepared p(w, god);
    // Created after the plans, so that only the draws of the listing itself are counted.
    DrawProbe draws;
    p.ai.ListPartyAreaCandidates(p.God(god));
    EXPECT_EQ(draws.Count(), 2);
    const auto& list = p.God(god).AreaCandidates;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, god == 1 ? 1u : 4u);
    EXPECT_EQ(list[1].id, god == 1 ? 2u : 5u);
    // The weights are random, so only their range is checked, while the area IDs and their order
    // are fixed.
    for (const WeightedId& e : list) EXPECT_TRUE(e.weight >= 0 && e.weight <= 10);
  }
}

TEST(AIMiracleCandidates, ThreatTermsDrawEvenWithoutThreat) {
  AIWorld w;
  w.SetMiracle(1, {20, 5});  // support: weighs in against enemies and monsters
  w.SetMiracle(2, {8});      // full heal
  w.SetMiracle(3, {17, 5});  // service, with nothing to serve
  const uint32_t a = w.AddHero(1, 1, 2, {30, 10, 0});
  const uint32_t party = w.AddParty(1, 2, {a});
  Prepared p(w);
  PartyPlan& plan = p.Party(party);
  struct Case {
    uint32_t situation;
    int32_t hp;
    int draws;
    std::vector<uint32_t> listed;
  };
  // The support miracle costs one draw whenever an enemy is present, yet with a threat of 0 it is
  // not listed. The heal is listed at 20 percent health, with or without an enemy, and not at 100.
  // The service miracle needs its target flag and draws nothing.
  const Case cases[] = {
      {PartyPlan::EnemyHere, 100, 1, {}},
      {PartyPlan::EnemyHere, 20, 1, {2}},
      {0, 20, 0, {2}},
      {PartyPlan::ServiceTarget, 100, 0, {3}},
  };
  for (const Case& c : cases) {
    // The computed values are overwritten to force each case. All cases share one plan, so the
    // expected lists also show that each call replaces the previous candidates.
    plan.Situation = c.situation;
    plan.HpPercent = c.hp;
    plan.Threat = 0;
    DrawProbe draws;
    p.ai.ListPartyMiracleCandidates(plan);
    EXPECT_EQ(draws.Count(), c.draws);
    std::vector<uint32_t> listed;
    for (const WeightedId& e : plan.MiracleCandidates) listed.push_back(e.id);
    EXPECT_EQ(listed, c.listed);
  }
}

}  // namespace
