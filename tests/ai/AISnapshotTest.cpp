// The snapshot the computer player plans on, and what it does without a plan
// of its own.
#include <gtest/gtest.h>

#include "engine/core/ZEVRandom.h"
#include "game/autoplay/RuleHash.h"
#include "tests/ai/AIWorld.h"

namespace {

// The IDs come in plan order, so a comparison checks both which heroes have a plan and their
// order.
std::vector<uint32_t> HeroIds(const AI& ai) {
  std::vector<uint32_t> ids;
  for (const auto& plan : ai.HeroPlans()) ids.push_back(plan->ID);
  return ids;
}

TEST(AISnapshot, TakesLivingHeroesPlacedPartiesAndCharacterNatures) {
  AIWorld w;
  const uint32_t a = w.AddHero(1, 1, 2, {30, 10, 0});
  const uint32_t fallen = w.AddHero(1, 1, 2, {30, 10, 0});
  const uint32_t c = w.AddHero(2, 1, 2, {30, 10, 0});
  const uint32_t d = w.AddHero(2, 1, 2, {30, 10, 0});
  // The hero's record stays in the rules with HP 0, so it is the snapshot that has to leave it
  // out.
  w.Hero(fallen).HP = 0;
  const uint32_t placed = w.AddParty(1, 2, {a});
  const uint32_t disbanded = w.AddParty(2, 4, {d});
  // Only the party goes: its member d is still expected among the hero plans below.
  w.rule->DisbandParty(disbanded);

  AI ai(w);
  ai.SetGod(1);
  ai.Prepare();
  ai.Prepare();  // a second snapshot replaces the first

  // The tests look plans up with the id as index, so each god and area plan must sit at its own
  // number, 0 included.
  ASSERT_EQ(ai.GodPlans().size(), 3u);
  for (int32_t g = 0; g < 3; ++g) EXPECT_EQ(ai.GodPlans()[size_t(g)]->GodId, g);
  ASSERT_EQ(ai.AreaPlans().size(), 48u);
  EXPECT_EQ(ai.AreaPlans()[47]->AreaId, 47);
  EXPECT_EQ(HeroIds(ai), (std::vector<uint32_t>{a, c, d}));
  ASSERT_EQ(ai.PartyPlans().size(), 1u);
  EXPECT_EQ(ai.PartyPlans()[0]->ID, placed);
  EXPECT_EQ(ai.CharacterNatures(), std::vector<int32_t>{1});
  // The rival of either player god is the first other plan: the neutral god's.
  EXPECT_EQ(ai.FindRivalGodPlan()->GodId, 0);
  // No new snapshot is taken here: the search has to follow the god now set, on the plans already
  // there.
  ai.SetGod(2);
  EXPECT_EQ(ai.FindRivalGodPlan()->GodId, 0);
}

// Plans are taken again from one snapshot to the next; a plan taken again
// holds nothing of what was computed on it before.
TEST(AISnapshot, PlansTakenAgainStartAsNewOnes) {
  AIWorld w;
  const uint32_t a = w.AddHero(1, 1, 2, {30, 10, 0});
  const uint32_t party = w.AddParty(1, 2, {a});
  AI ai(w);
  ai.SetGod(1);
  ai.Prepare();
  HeroPlan& hero = *ai.FindHeroPlan(a);
  hero.Values[1] = 77;
  hero.JobCandidates.push_back({1, 5});
  hero.Level = 9;  // the copy, not the rules' hero
  PartyPlan& placed = *ai.PartyPlans().front();
  placed.Situation = PartyPlan::EnemyHere;
  // These fields get values other than the 0 or empty list expected later, so a leftover would
  // show.
  placed.CurrentArea = placed.HpPercent = placed.LevelFactor = placed.Need = 1;
  placed.Strength = placed.TotalLevel = placed.Threat = placed.AreaValue = 1;
  placed.MoveCandidates.push_back({1, 1});
  placed.Route.push_back(1);
  placed.MiracleCandidates.push_back({1, 1});
  ai.Prepare();

  // The expected hero values come from a computer player taking its first snapshot of the same
  // rules, so the test need not know what a snapshot computes.
  AI fresh(w);
  fresh.SetGod(1);
  fresh.Prepare();
  const HeroPlan& again = *ai.FindHeroPlan(a);
  const HeroPlan& made = *fresh.FindHeroPlan(a);
  EXPECT_EQ(again.Level, made.Level);
  EXPECT_EQ(again.Values, made.Values);
  EXPECT_EQ(again.JobCandidates.size(), 0u);
  const PartyPlan& p = *ai.PartyPlans().front();
  EXPECT_EQ(p.ID, party);
  EXPECT_EQ(p.Situation, 0u);
  for (int32_t v : {p.CurrentArea, p.HpPercent, p.LevelFactor, p.Need, p.Strength, p.TotalLevel, p.Threat, p.AreaValue})
    EXPECT_EQ(v, 0);
  EXPECT_TRUE(p.MoveCandidates.empty() && p.Route.empty() && p.MiracleCandidates.empty());
}

TEST(AISnapshot, RefreshCopiesTheRuleRecordAndKeepsThePlansOwnValues) {
  AIWorld w;
  const uint32_t a = w.AddHero(1, 1, 2, {30, 10, 0});
  AI ai(w);
  ai.SetGod(1);
  ai.Prepare();
  HeroPlan& plan = *ai.FindHeroPlan(a);
  plan.Values[1] = 77;
  // Only the rules' hero changes here; the plan's copy follows at the refresh, which must leave
  // the 77 alone.
  w.Hero(a).Level = 9;
  ai.RefreshHeroPlan(plan);
  EXPECT_EQ(plan.Level, 9);
  EXPECT_EQ(plan.Values[1], 77);
  EXPECT_EQ(ai.FindHeroPlan(12345), nullptr);
  EXPECT_EQ(ai.AddHeroPlan(nullptr), nullptr);
  EXPECT_EQ(ai.AddPartyPlan(nullptr), nullptr);
}

TEST(AISnapshot, GodWithoutPlanIsNeitherPlannedNorCommitted) {
  AIWorld w;
  w.AddHero(1, 1, 2, {30, 10, 0});
  AI ai(w);
  // The small world has gods 0 to 2, so no plan belongs to god 7.
  ai.SetGod(7);
  ai.Prepare();
  ZEVRandom::Seed(5);
  const uint64_t before = RuleHash::Of(*w.rule);
  ai.PlanTurn();
  ai.PlanAutoMoves();
  EXPECT_EQ(RuleHash::Of(*w.rule), before);
  // The state still being the seed 5 shows that no random number was drawn.
  EXPECT_EQ(ZEVRandom::GetState(), 5u);
  EXPECT_TRUE(w.commits.empty());
}

}  // namespace
