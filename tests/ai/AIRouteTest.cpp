// Distances, routes and move candidates on small graphs of the five-area
// world, and the moves of parties left to the computer.
#include <gtest/gtest.h>

#include "engine/core/ZEVRandom.h"
#include "game/autoplay/RuleHash.h"
#include "tests/ai/AIWorld.h"
#include "tests/support/DrawProbe.h"

namespace {

struct Graph {
  std::vector<std::vector<int32_t>> links;  // areas 1 to 5
};

struct Mover {
  AIWorld w;
  AI ai{w};
  uint32_t party = 0;

  explicit Mover(const Graph& graph, int32_t start = 1) {
    for (size_t i = 0; i < graph.links.size(); ++i) w.SetLinks(int32_t(i) + 1, graph.links[i]);
    party = w.AddParty(1, start, {w.AddHero(1, 1, 2, {30, 10, 0})});
    ai.SetGod(1);
    ai.Prepare();
  }
  PartyPlan& Plan() { return *ai.PartyPlans()[0]; }
  AreaPlan& Area(int32_t a) { return *ai.AreaPlans()[size_t(a)]; }
  std::vector<int32_t> Distances(const std::vector<int32_t>& dangerous) {
    for (auto& area : ai.AreaPlans()) area->Danger = 0;
    for (int32_t a : dangerous) Area(a).Danger = 10;
    ai.CalcAreaDistances(Plan());
    std::vector<int32_t> d;
    for (int32_t a = 1; a <= 5; ++a) d.push_back(Area(a).Distance);
    return d;
  }
};

TEST(AIRoutes, DistancesAvoidDangerButLabelTheOwnArea) {
  const std::vector<std::vector<int32_t>> chain = {{2}, {1, 3}, {2, 4}, {3, 5}, {4}};
  const std::vector<std::vector<int32_t>> ring = {{2, 5}, {1, 3}, {2, 4}, {3, 5}, {4, 1}};
  struct Case {
    std::vector<std::vector<int32_t>> links;
    std::vector<int32_t> dangerous;
    std::vector<int32_t> distances;
  };
  const Case cases[] = {
      {chain, {}, {1, 2, 3, 4, 5}},
      {chain, {3}, {1, 2, 0, 0, 0}},
      {chain, {1}, {1, 2, 3, 4, 5}},  // the own area, dangerous or not
      {ring, {}, {1, 2, 3, 3, 2}},
      {ring, {2}, {1, 0, 4, 3, 2}},                    // the long way round
      {{{2}, {3}, {2}, {}, {}}, {}, {1, 2, 3, 0, 0}},  // one-way links
  };
  for (const Case& c : cases) {
    Mover m(Graph{c.links});
    EXPECT_EQ(m.Distances(c.dangerous), c.distances);
  }
}

TEST(AIRoutes, EqualRoutesGoThroughTheHeavierThenTheFirstNeighbour) {
  // 1 -> 2 or 3 -> 4: two routes of the same length.
  struct Case {
    std::vector<int32_t> linksOf4;
    int32_t weight2, weight3;
    int32_t step;
  };
  const Case cases[] = {
      {{2, 3}, 30, 50, 3},
      {{2, 3}, 50, 30, 2},
      {{2, 3}, 40, 40, 2},
      {{3, 2}, 40, 40, 3},
  };
  for (const Case& c : cases) {
    Mover m(Graph{{{2, 3}, {1, 4}, {1, 4}, c.linksOf4, {}}});
    m.Distances({});
    m.Area(2).Weight = c.weight2;
    m.Area(3).Weight = c.weight3;
    m.ai.MakeRoute(m.Plan(), 4);
    EXPECT_EQ(m.Plan().Route, (std::vector<int32_t>{4, c.step}));
  }
}

TEST(AIRoutes, TargetInTheOwnAreaGivesNoRoute) {
  Mover m(Graph{{{2}, {1, 3}, {2, 4}, {3, 5}, {4}}}, 2);
  m.Distances({});
  m.Plan().Route = {9};
  m.ai.MakeRoute(m.Plan(), 2);
  EXPECT_TRUE(m.Plan().Route.empty());
}

// Each reachable area's weight, listed or not.
std::vector<int32_t> Weights(Mover& m) {
  std::vector<int32_t> w;
  for (int32_t a = 1; a <= 5; ++a) w.push_back(m.Area(a).Distance ? m.Area(a).Weight : 0);
  return w;
}

TEST(AIMoveCandidates, OneDrawPerReachableAreaAndTheTakenFlagCosts200) {
  Mover m(Graph{{{2}, {1, 3}, {2, 4}, {3, 5}, {4}}});
  PartyPlan& plan = m.Plan();
  plan.HpPercent = 100;
  m.Distances({4});  // areas 4 and 5 cannot be reached
  ZEVRandom::Seed(77);
  DrawProbe draws;
  m.ai.ListMoveCandidates(plan);
  EXPECT_EQ(draws.Count(), 3);
  std::vector<int32_t> expected = Weights(m);
  m.Area(2).Flags |= AreaPlan::Taken;
  ZEVRandom::Seed(77);
  m.ai.ListMoveCandidates(plan);
  expected[1] -= 200;
  EXPECT_EQ(Weights(m), expected);
  for (const WeightedId& e : plan.MoveCandidates) EXPECT_GT(e.weight, 0);
}

TEST(AIMoveCandidates, TreasuresPullTowardTheHolyAreas) {
  // Type 0 fires on the own god's holy area (1), type 1 on the rival's (5).
  for (uint32_t item : {1u, 2u}) {
    Mover m(Graph{{{2}, {1, 3}, {2, 4}, {3, 5}, {4}}}, 3);
    PartyPlan& plan = m.Plan();
    m.Distances({});
    ZEVRandom::Seed(3);
    m.ai.ListMoveCandidates(plan);
    std::vector<int32_t> expected = Weights(m);
    plan.Item = {item};
    ZEVRandom::Seed(3);
    m.ai.ListMoveCandidates(plan);
    expected[item == 1 ? 0 : 4] += item == 1 ? 500 : 1000;
    EXPECT_EQ(Weights(m), expected);
  }
}

TEST(AIEvalArea, ValueOfAnAreaForEachQuestKind) {
  // The party is god 1's (Align 80) with the bonus of each quest kind at 40,
  // so an area is worth its raw value; god 1 weighs job 1 at 60 and race 1
  // at 30.
  struct Case {
    int32_t quest, area;
    int32_t value;
    uint32_t situation;
  };
  const Case cases[] = {
      // Service: the other side's facility 1 in area 5: Power 2 * 100 +
      // scale 5, half the weight of the job it allows, and the weight of the
      // area's race.
      {0, 5, 200 + 5 + 30 + 30, PartyPlan::ServiceTarget},
      {0, 1, 0, 0},  // a facility of the party's own alignment counts nothing
      // Mission: reliance base 500 * 10 / 100 = 50, * 75 / 100; 75 more on
      // neutral ground. Alignments compare as raw values, so the party's
      // own side's area 1 (Align 60) is a target too.
      {1, 4, 37, PartyPlan::MissionTarget},
      {1, 3, 37 + 75, PartyPlan::MissionTarget},
      {1, 1, 37, PartyPlan::MissionTarget},
      // Adventure: treasure 1 (Power 10) lies in area 2.
      {2, 2, 10 * 10 + 200, PartyPlan::AdventureTarget},
      {2, 4, 0, 0},
      {5, 5, 0, 0},
  };
  for (const Case& c : cases) {
    Mover m(Graph{{{2}, {1, 3}, {2, 4}, {3, 5}, {4}}});
    Val(m.w.Area(2).Item) = 1;
    GodPlan& god = *m.ai.GodPlans()[1];
    god.JobWeights[1] = 60;
    god.RaceWeights[1] = 30;
    PartyPlan& plan = m.Plan();
    plan.QuestKind = c.quest;
    plan.Bonus[BonusService] = plan.Bonus[BonusMission] = plan.Bonus[BonusAdventure] = 40;
    plan.Situation = PartyPlan::EnemyHere;
    EXPECT_EQ(m.ai.EvalArea(c.area, plan), c.value) << c.quest << " in " << c.area;
    EXPECT_EQ(plan.AreaValue, c.value);
    EXPECT_EQ(plan.Situation, PartyPlan::EnemyHere | c.situation);
  }
}

TEST(AIAutoMoves, MovesOnlyPartiesLeftToTheComputerAndCommitsNothing) {
  AIWorld w;
  const uint32_t left = w.AddParty(1, 2, {w.AddHero(1, 1, 2, {30, 10, 0})});
  const uint32_t kept = w.AddParty(1, 2, {w.AddHero(1, 1, 2, {30, 10, 0})});
  const uint32_t enemy = w.AddParty(2, 5, {w.AddHero(2, 1, 2, {30, 10, 0})});
  for (uint32_t id : {left, kept}) {
    w.Party(id).Item.push_back(1);  // drawn to the holy area 1
    w.rule->RecalcParty(&w.Party(id));
  }
  w.Party(left).Option = 1;
  AI ai(w);
  ai.SetGod(1);
  ai.Prepare();
  ai.PlanAutoMoves();
  EXPECT_EQ(w.Party(left).Area, 1);
  EXPECT_TRUE(w.Party(left).Moved);
  EXPECT_EQ(w.Party(kept).Area, 2);
  EXPECT_FALSE(w.Party(kept).Moved);
  // The forecast of the other side moves only its plan.
  EXPECT_EQ(w.Party(enemy).Area, 5);
  EXPECT_FALSE(w.Party(enemy).Moved);
  EXPECT_TRUE(w.commits.empty());
}

}  // namespace
