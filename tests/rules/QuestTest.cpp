#include <gtest/gtest.h>

#include "engine/core/ZEVRandom.h"
#include "game/rules/Quest.h"
#include "tests/rules/BattleTestSupport.h"
#include "tests/support/DrawProbe.h"

namespace {

// A two-hero party of god 1 (Align 80); morale 100 gives every quest a
// chance of 50% (service 60%: the heroes' nature 1).
class QuestTest : public TurnTest {
 protected:
  void SetUp() override {
    // Treasure 3: Type 1 like treasure 2, Power +20.
    world.Set("ITEM", 3, "Color", 1);
    world.Set("ITEM", 3, "Type", 1);
    world.Set("ITEM", 3, "Effect", "{1,20,0}");
    Load();
  }
  PartyData& Party(int32_t area) {
    a = &AddHero(1, 50, {10});
    b = &AddHero(1, 50, {10});
    PartyData& p = AddParty(1, area, {a->ID, b->ID});
    p.Tie = 100;
    return p;
  }
  int32_t& Facility(int32_t area, int32_t kind) { return Rule::GetAreaFacility(area, kind); }

  HeroData* a = nullptr;
  HeroData* b = nullptr;
};

TEST_F(QuestTest, ServiceWinsTheFirstHostileFacility) {
  PartyData& p = Party(2);
  Facility(2, 4) = 90;    // own side: never a target
  Facility(2, 6) = -100;  // the first hostile one by priority
  Facility(2, 7) = 10;    // neutral counts as hostile, but comes later
  Rule::GetFacilityPri(1, 2, 6) = 5;
  DrawProbe::ForceNext(10);
  const DrawProbe probe;
  Quest(*rule).Service(2, p.ID);
  EXPECT_EQ(probe.Count(), 1);
  EXPECT_EQ(Facility(2, 6), 0);
  EXPECT_EQ(Facility(2, 7), 10);
  const auto& rec = LastRecord<Report::TQuestService>(*rule);
  EXPECT_EQ(rec.Facility, 6);
  EXPECT_EQ(rec.NewAlign, 0);
  EXPECT_EQ(p.ServiceCount, 1);
  // Its share of the success (30 over two) and the full consolation.
  EXPECT_EQ(a->Exp, 15 + 5);
  EXPECT_EQ(b->Exp, 15 + 5);
}

TEST_F(QuestTest, QuestsWithoutATargetDrawNothing) {
  PartyData& p = Party(1);
  Facility(1, 3) = 80;               // the only facility is the party's own
  rule->areas[1].Align->value = 80;  // equal alignment: no mission
  const DrawProbe probe;
  Quest quest(*rule);
  quest.Service(1, p.ID);
  quest.Mission(1, p.ID);
  quest.Adventure(1, p.ID);  // no treasure lies there
  EXPECT_EQ(probe.Count(), 0);
  EXPECT_EQ(a->Exp, 15);  // three consolations
  EXPECT_TRUE(rule->report->Records().empty());
}

TEST_F(QuestTest, MissionMovesAlignmentWithinRange) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 20}, {90, 100}, {-100, -80}};
  for (auto [before, after] : cases) {
    PartyData& p = Party(2);
    rule->areas[2].Align->value = before;
    DrawProbe::ForceNext(0);
    Quest(*rule).Mission(2, p.ID);
    EXPECT_EQ(rule->areas[2].Align->value, after);
    EXPECT_EQ(LastRecord<Report::TQuestMission>(*rule).NewAlign, after);
    EXPECT_EQ(p.MissionCount, 1);
  }
}

TEST_F(QuestTest, FailedQuestStillConsoles) {
  PartyData& p = Party(2);
  DrawProbe::ForceNext(50);  // 50 does not beat 50
  Quest(*rule).Mission(2, p.ID);
  EXPECT_EQ(rule->areas[2].Align->value, 0);
  EXPECT_EQ(p.MissionCount, 0);
  EXPECT_EQ(a->Exp, 5);
}

TEST_F(QuestTest, AdventureTakesTheTreasureOnce) {
  PartyData& p = Party(2);
  p.Item = {1};
  rule->areas[2].Item->value = 1;
  DrawProbe::ForceNext(0);
  Quest(*rule).Adventure(2, p.ID);
  EXPECT_EQ(rule->areas[2].Item->value, 0);
  EXPECT_EQ(p.Item, (std::vector<uint32_t>{1}));
  EXPECT_EQ(LastRecord<Report::TQuestAdventure>(*rule).ItemId, 1);
  EXPECT_EQ(p.AdventureCount, 1);
}

TEST_F(QuestTest, TreasuresFireOnHolyAreas) {
  PartyData& p = Party(3);  // area 3 is the rival god's holy area
  p.Item = {2, 1, 3};
  const DrawProbe probe;
  Quest(*rule).InvokeItems(3, p.ID);
  EXPECT_EQ(probe.Count(), 0);
  EXPECT_EQ(p.Item, (std::vector<uint32_t>{1}));  // Type 0 fires only on its own god's area
  EXPECT_EQ(LastRecord<Report::TItemInvoke>(*rule).ItemIds, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(ZEVAppDBAcs::GetInstance().SCEWORLD.Power->value, 20);
  EXPECT_EQ(rule->gods[2].Level->value, 1);  // -200 stops at 1

  Quest(*rule).InvokeItems(1, p.ID);  // treasure 1 on its own god's holy area
  EXPECT_TRUE(p.Item.empty());
  EXPECT_EQ(ZEVAppDBAcs::GetInstance().SCEWORLD.Power->value, 30);
}

}  // namespace
