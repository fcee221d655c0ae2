// Planning checks, costs, side operations and list builders.
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/rules/RuleTestSupport.h"

namespace {

using Result = std::pair<int32_t, std::string>;

// A small world shared by the cases: area 1 belongs to god 1, area 2 is neutral and area 3 belongs
// to god 2. The accessors return references into the live rule, so a test breaks one condition by
// writing a field and asks the check again. Pass Hero and Party only IDs that SetUp has added.
class RuleChecksTest : public RuleTest {
 protected:
  void SetUp() override {
    world.AddHero(RuleWorld::Hero(10000, 80));   // free hero of god 1
    world.AddHero(RuleWorld::Hero(10001, 80));   // in party 30000
    HeroData weak = RuleWorld::Hero(10002, 50);  // side 1, not god 1's own alignment
    world.AddHero(weak);
    HeroData fallen = RuleWorld::Hero(10003, 80);
    fallen.HP = 0;
    world.AddHero(fallen);
    world.AddHero(RuleWorld::Hero(20000, -80));
    world.AddParty(RuleWorld::Party(30000, 80, 1, {10001}));
    world.AddParty(RuleWorld::Party(30001, 80, 3, {10002}));  // in god 2's area
    world.AddParty(RuleWorld::Party(30002, 80, 0, {}));       // disbanded
    world.AddParty(RuleWorld::Party(40000, -80, 3, {20000}));
    // The rule is made last, because it takes its heroes and parties from the records added above.
    rule = world.MakeRule();
  }

  GodRec& God(int i) { return rule->gods[i]; }
  HeroData& Hero(uint32_t id) { return *rule->FindHero(id); }
  PartyData& Party(uint32_t id) { return *rule->FindParty(id); }

  std::unique_ptr<Rule> rule;
};

TEST_F(RuleChecksTest, AGodThatHasCommittedItsPlanMayDoNothing) {
  // A lambda, so that the same eleven checks with the same arguments run before and after the plan
  // is closed. The first run must give true throughout, or the later refusals would not prove that
  // PlanDone caused them.
  auto all = [&] {
    return std::vector<bool>{rule->IsGodPlanning(1),
                             rule->CanChangeJob(1, Hero(10000)),
                             rule->CanMakeHero(1, 1),
                             rule->CanCommandHero(1, Hero(10000)),
                             rule->CanMoveParty(1, Party(30000)),
                             rule->CanReorgParty(1, Party(30000)),
                             rule->CanMakeParty(1, 1),
                             rule->CanUseMiracle(1, 1),
                             rule->CanSetFacilityPri(1, 1),
                             rule->CanCommand(1, Hero(10000)),
                             rule->CanCommand(1, Party(30000))};
  };
  EXPECT_EQ(all(), std::vector<bool>(11, true));
  God(1).PlanDone = 1;
  EXPECT_EQ(all(), std::vector<bool>(11, false));
}

TEST_F(RuleChecksTest, EachConditionOfTheChecksRefuses) {
  EXPECT_FALSE(rule->CanChangeJob(1, Hero(10002)));  // alignment differs from the god's
  EXPECT_TRUE(rule->CanCommand(1, Hero(10002)));     // though on the god's side
  EXPECT_FALSE(rule->CanChangeJob(1, Hero(20000)));
  EXPECT_FALSE(rule->CanCommandHero(1, Hero(10001)));  // already in a party
  EXPECT_FALSE(rule->CanCommand(1, Hero(20000)));
  EXPECT_FALSE(rule->CanReorgParty(1, Party(30001)));  // standing in the other side's area
  EXPECT_FALSE(rule->CanMakeParty(1, 3));
  EXPECT_FALSE(rule->CanMakeParty(1, 2));  // neutral area
  EXPECT_TRUE(rule->CanMakeParty(2, 3));
  EXPECT_FALSE(rule->CanSetFacilityPri(1, 2));  // the area has no facility

  // One point below the job change cost of 50.
  God(1).ReliPt->value = 49;
  EXPECT_FALSE(rule->CanChangeJob(1, Hero(10000)));
  God(1).PartyPt->value = 4;
  EXPECT_FALSE(rule->CanMakeParty(1, 1));

  Party(30000).Moved = 1;
  EXPECT_FALSE(rule->CanMoveParty(1, Party(30000)));
  EXPECT_FALSE(rule->CanReorgParty(1, Party(30000)));
  // A party without members can be neither moved nor ordered.
  EXPECT_FALSE(rule->CanMoveParty(1, Party(30002)));
  EXPECT_FALSE(rule->CanCommand(1, Party(30002)));
}

TEST_F(RuleChecksTest, HeroMakingNeedsPointsAndAFreeId) {
  // Cost: HeroCount 3 x 10 / 100 + 100 = 100, times the race's Cost 100 / 100.
  EXPECT_EQ(God(1).HeroCount, 3);
  EXPECT_EQ(rule->GetHeroMakeCost(1), 100);
  God(1).HeroCount = 25;
  // 25 x 10 / 100 = 2, plus the base of 100. With three heroes the same division gave 0.
  EXPECT_EQ(rule->GetHeroMakeCost(1), 102);
  rule->races[2].Cost->value = 150;
  // The race's Cost is a percentage of the general cost: 102 x 150 / 100 = 153. The next checks
  // try 152 and 153 points, so the exact price is enough.
  EXPECT_EQ(rule->GetRaceMakeCost(2, 1), 153);
  God(1).ReliPt->value = 152;
  EXPECT_FALSE(rule->CanMakeHero(1, 2));
  God(1).ReliPt->value = 153;
  EXPECT_TRUE(rule->CanMakeHero(1, 2));
  // Leaves side 1 without a free hero ID. The points still cover the cost, so the refusal comes
  // from the pool alone.
  rule->heroIds[1].Init(1, 0);
  EXPECT_FALSE(rule->CanMakeHero(1, 2));
  rule->partyIds[1].Init(1, 0);
  EXPECT_FALSE(rule->CanMakeParty(1, 1));
  // An empty pool is reported as ID 0, not raised.
  EXPECT_EQ(rule->PeekPartyId(80), 0u);
  EXPECT_EQ(Rule::GetJobChangeCost(), 50);
}

TEST_F(RuleChecksTest, ProductsAreFormedInThirtyTwoBits) {
  rule->GetArea(2).Scale->value = 99999999;
  ZEVAppDBAcs::GetInstance().EXPRULE[ReliPtScaleVar]->value = 100;
  // The product 9999999900 does not fit in 32 bits and wraps to 1410065308, so the expected result
  // is 14100653. The test multiplies unsigned values because signed overflow is undefined in C++.
  // Widening the rule's product to 64 bits would change the result and fail here.
  const int32_t wrapped = static_cast<int32_t>(99999999u * 100u);
  EXPECT_EQ(rule->GetAreaReliPtBase(2), wrapped / 100);
}

TEST_F(RuleChecksTest, MiraclesCheckTheSideBeforeThePoints) {
  MiracleRec& m = rule->miracles[1];
  m.Align->value = 50;
  EXPECT_TRUE(rule->CanUseMiracle(1, 1));
  EXPECT_FALSE(rule->CanUseMiracle(2, 1));
  God(2).PlanDone = 1;  // refused for the side, not for the closed plan
  // At 0 the miracle is open to god 2 as well, so this refusal comes from PlanDone: the same check
  // passes once the plan is open again.
  m.Align->value = 0;
  EXPECT_FALSE(rule->CanUseMiracle(2, 1));
  God(2).PlanDone = 0;
  EXPECT_TRUE(rule->CanUseMiracle(2, 1));
  m.Level->value = 11;
  EXPECT_FALSE(rule->CanUseMiracle(2, 1));
  // The level goes back to 10 before the price rises, so that the next refusal is about the
  // points.
  m.Level->value = 10;
  m.ReliPt->value = 501;
  EXPECT_FALSE(rule->CanUseMiracle(2, 1));
}

TEST_F(RuleChecksTest, SidesAndTheirGods) {
  // A side begins at 30 or -30 inclusive; 29 is still neutral.
  EXPECT_EQ(&rule->GetGodOfAlign(29), &God(0));
  EXPECT_EQ(&rule->GetGodOfAlign(30), &God(1));
  EXPECT_EQ(&rule->GetGodOfAlign(-30), &God(2));
  EXPECT_EQ(&rule->GetRivalGod(0), &God(0));
  EXPECT_EQ(&rule->GetRivalGod(1), &God(2));
  EXPECT_EQ(&rule->GetRivalGod(2), &God(1));
  // An index outside the three gods does not raise here: 7 is answered like 2.
  EXPECT_EQ(&rule->GetRivalGod(7), &God(1));
  EXPECT_EQ(&rule->GetRivalGodOfAlign(10), &God(0));
  EXPECT_EQ(&rule->GetRivalGodOfAlign(50), &God(2));
  EXPECT_EQ(&rule->GetRivalGodOfAlign(-50), &God(1));
  ZEVDBRecordNumber& power = *ZEVAppDBAcs::GetInstance().SCEWORLD.Power;
  // The first entry spells out std::pair so that the element type can be deduced for the bare
  // braces after it. The world's Power follows the same limits of 30 and -30 as alignments.
  for (auto [p, side] : {std::pair{-29, 0}, {-30, 2}, {30, 1}, {29, 0}, {100, 1}}) {
    power.value = p;
    EXPECT_EQ(Rule::GetPowerSide(), side) << p;
  }
  EXPECT_EQ(Raised([&] { rule->GetGod(3); }).first, kExcInvalidRecord);
  EXPECT_EQ(Raised([&] { rule->GetMiracle(-1); }).first, kExcInvalidRecord);
}

TEST_F(RuleChecksTest, ListBuildersAppendInListOrder) {
  // The 99 shows that the builder appends and leaves the caller's entries alone. The lists below
  // are therefore cleared between calls.
  std::vector<int32_t> areas{99};
  rule->ListValidAreas(areas);
  EXPECT_EQ(areas, (std::vector<int32_t>{99, 1, 2, 3}));

  std::vector<uint32_t> ids;
  // The last argument decides whether the fallen are listed too: 10003 has 0 HP and drops out with
  // false.
  rule->ListHeroesOfSide(ids, 1, true);
  EXPECT_EQ(ids, (std::vector<uint32_t>{10000, 10001, 10002, 10003}));
  ids.clear();
  rule->ListHeroesOfSide(ids, 1, false);
  EXPECT_EQ(ids, (std::vector<uint32_t>{10000, 10001, 10002}));
  ids.clear();
  // For parties the same flag adds the disbanded ones, here 30002.
  rule->ListPartiesOfSide(ids, 1, true);
  EXPECT_EQ(ids, (std::vector<uint32_t>{30000, 30001, 30002}));
  ids.clear();
  rule->ListPartiesOfSide(ids, 1, false);
  EXPECT_EQ(ids, (std::vector<uint32_t>{30000, 30001}));
  ids.clear();
  rule->ListPartiesInArea(ids, 1, 3);
  EXPECT_EQ(ids, (std::vector<uint32_t>{30001}));
  ids.clear();
  // Party 30002 stands in area 0, yet asking for that area lists nothing.
  rule->ListPartiesInArea(ids, 1, 0);
  EXPECT_TRUE(ids.empty());

  std::vector<HeroData*> heroes;
  // Unknown IDs such as 777 are passed over without an error, and the rest keep the order given.
  rule->HeroesFromIds(heroes, {20000, 777, 10001});
  ASSERT_EQ(heroes.size(), 2u);
  EXPECT_EQ(heroes[1]->ID, 10001u);
  std::vector<PartyData*> parties;
  rule->PartiesFromIds(parties, {40000, 1});
  ASSERT_EQ(parties.size(), 1u);
  std::vector<AreaRec*> rows;
  rule->AreasFromIds(rows, {3, 1});
  EXPECT_EQ(rows[0], &rule->areas[3]);
  // Unlike heroes and parties, an unknown area raises: 48 is one past the last index.
  EXPECT_EQ(Raised([&] { rule->AreasFromIds(rows, {48}); }).first, kExcInvalidRecord);

  std::vector<uint32_t> merged{1};
  // ids is still empty from the area 0 query, so this covers appending an empty list.
  Rule::AppendList(merged, ids);
  Rule::AppendList(merged, std::vector<uint32_t>{5, 6});
  EXPECT_EQ(merged, (std::vector<uint32_t>{1, 5, 6}));
}

TEST_F(RuleChecksTest, AreaFacilitiesComeByPriorityKeepingKindOrderOnTies) {
  for (int f : {3, 4, 5}) Rule::GetAreaFacility(2, f) = 40;
  Rule::GetFacilityPri(1, 2, 3) = 7;
  Rule::GetFacilityPri(1, 2, 4) = 9;
  Rule::GetFacilityPri(1, 2, 5) = 7;
  Rule::GetFacilityPri(1, 2, 6) = 100;  // no facility of that kind
  WeightedIdList list;
  rule->ListAreaFacilities(list, 2, 1);
  ASSERT_EQ(list.size(), 3u);
  // Kind 4 leads with 9; kinds 3 and 5 tie at 7 and stay in kind order. Kind 6 is left out in
  // spite of its priority of 100.
  EXPECT_EQ(list[0].id, 4u);
  EXPECT_EQ(list[1].id, 3u);
  EXPECT_EQ(list[2].id, 5u);
  // The neutral side has no priorities; the first kind raises even where
  // there is no facility, and so does the check for the neutral god.
  EXPECT_EQ(Raised([&] { rule->ListAreaFacilities(list, 2, 0); }), Result(kExcInvalidRecord, "不正な属性"));
  // A closed plan alone would make the check return false. That it raises shows the priority
  // lookup runs before the plan is looked at.
  God(0).PlanDone = 1;
  EXPECT_EQ(Raised([&] { rule->CanSetFacilityPri(0, 2); }), Result(kExcInvalidRecord, "不正な属性"));
}

TEST_F(RuleChecksTest, SortsAreStable) {
  std::vector<PartyData*> list;
  rule->PartiesFromIds(list, {40000, 30002, 30000, 30001});
  Party(40000).Order = 1;
  Party(30002).Order = 3;
  Party(30000).Order = 1;
  Party(30001).Order = 3;
  // The highest Order comes first. Within each tie the list order from PartiesFromIds stays, so
  // 40000 remains before 30000 although its ID is larger.
  Rule::SortByOrder(list);
  std::vector<uint32_t> ids;
  for (PartyData* p : list) ids.push_back(p->ID);
  EXPECT_EQ(ids, (std::vector<uint32_t>{30002, 30001, 40000, 30000}));
  Rule::SortById(rule->parties);
  EXPECT_EQ(rule->parties[0]->ID, 30000u);
  EXPECT_EQ(rule->parties[3]->ID, 40000u);
}

}  // namespace
