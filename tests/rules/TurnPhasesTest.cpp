#include <gtest/gtest.h>

#include "engine/core/ZEVRandom.h"
#include "game/rules/TurnPhases.h"
#include "tests/rules/BattleTestSupport.h"
#include "tests/support/DrawProbe.h"

namespace {

int32_t& World(ZEVDBRecordNumber* SceWorld::*field) { return (ZEVAppDBAcs::GetInstance().SCEWORLD.*field)->value; }

class TurnPhasesTest : public TurnTest {
 protected:
  void StartTurn() { TurnPhases(*rule).StartTurn(); }
  // No monster kind arises on any ground (their lists stay empty).
  void NoMonsterKinds() { world.Array("GROUND_MONSTER").assign(8 * 32, 0); }
};

TEST_F(TurnPhasesTest, StepRunsThePhaseCycle) {
  Load();
  TurnPhases phases(*rule);
  EXPECT_EQ(phases.Step(), 1);
  EXPECT_EQ(World(&SceWorld::Phase), PhaseStartTurn);
  EXPECT_EQ(phases.Step(), 1);
  EXPECT_EQ(World(&SceWorld::Phase), PhasePlanning);

  rule->gods[1].PlanDone = 1;
  EXPECT_EQ(phases.Step(), 0);  // god 2 still plans
  rule->gods[2].PlanDone = 1;
  EXPECT_EQ(phases.Step(), 1);
  EXPECT_EQ(World(&SceWorld::Phase), PhaseResolution);
  EXPECT_TRUE(rule->report->Records().empty());
  EXPECT_EQ(phases.Step(), 1);
  EXPECT_EQ(World(&SceWorld::Phase), PhaseEndTurn);
  EXPECT_EQ(phases.Step(), 1);
  EXPECT_EQ(World(&SceWorld::Phase), PhaseStartTurn);
  EXPECT_EQ(World(&SceWorld::Turn), 2);

  World(&SceWorld::Phase) = PhaseGameOver;
  EXPECT_EQ(phases.Step(), 0);
  World(&SceWorld::Phase) = 9;
  EXPECT_EQ(phases.Step(), 0);
}

TEST_F(TurnPhasesTest, EndOfTheGame) {
  Load();
  const struct {
    int32_t power, turn, maxTurn, phase, nextTurn;
  } cases[] = {
      {0, 1, 40, PhaseStartTurn, 2},   {100, 1, 40, PhaseGameOver, 1},    {-100, 1, 40, PhaseGameOver, 1},
      {99, 40, 40, PhaseGameOver, 40}, {-99, 39, 40, PhaseStartTurn, 40},
  };
  for (const auto& c : cases) {
    World(&SceWorld::Power) = c.power;
    World(&SceWorld::Turn) = c.turn;
    World(&SceWorld::MaxTurn) = c.maxTurn;
    World(&SceWorld::Phase) = PhaseEndTurn;
    TurnPhases(*rule).EndTurn();
    EXPECT_EQ(World(&SceWorld::Phase), c.phase) << c.power << " " << c.turn;
    EXPECT_EQ(World(&SceWorld::Turn), c.nextTurn);
  }
}

TEST_F(TurnPhasesTest, StartOfTurnDraws) {
  // Two unplaced treasures and three areas: one chance each; one morale
  // draw per party; no monster list on the ground. A hero rising a level
  // draws 2 for HP, 2 for each of the three skills of its job and 1 for
  // the nature its job may give.
  const struct {
    int32_t tieDownMax;
    int parties;
    int32_t exp;
    int draws;
  } cases[] = {
      {5, 0, 0, 5}, {5, 2, 0, 7}, {5, 1, 10, 6 + 9}, {0, 2, 0, 5},  // an empty morale range draws nothing
  };
  NoMonsterKinds();
  world.SetConst("ItemMakePer", 0);
  for (const auto& c : cases) {
    Load();
    // Data with an empty range is refused at load; the turn must not
    // divide by it all the same.
    SetConst(TieDownMax, c.tieDownMax);
    for (int i = 0; i < c.parties; ++i) rule->FindHero(PartyOf(1, 1).Member[0])->Exp = c.exp;
    const DrawProbe probe;
    StartTurn();
    EXPECT_EQ(probe.Count(), c.draws) << c.parties << " " << c.tieDownMax << " " << c.exp;
    EXPECT_EQ(World(&SceWorld::Phase), PhasePlanning);
  }
}

TEST_F(TurnPhasesTest, TreasureFinds) {
  world.SetConst("ItemMakePer", 100);
  world.Array("AREA_ITEM").assign(48 * 16, 0);
  world.Array("AREA_ITEM")[2 * 16 + 1] = 10;  // treasure 1 may lie in area 2 only
  world.Array("AREA_ITEM")[3 * 16 + 2] = 10;
  Load();
  PartyOf(2, 3).Item = {2};  // treasure 2 is carried: never placed again
  for (int32_t a = 1; a <= 3; ++a) rule->areas[a].Secure->value = 100;
  rule->RecalcWorld();  // the start of a turn takes the values of the last one
  const DrawProbe probe;
  StartTurn();
  EXPECT_EQ(probe.Count(), 2 + 3 + 1);  // treasure 1 and its pick, areas, morale
  EXPECT_EQ(rule->areas[2].Item->value, 1);
  EXPECT_EQ(rule->areas[3].Item->value, 0);
  EXPECT_EQ(LastRecord<Report::TItemFind>(*rule).AreaIds, (std::vector<int32_t>{2}));
}

TEST_F(TurnPhasesTest, MonsterMaking) {
  world.SetConst("MonsterSecureVar", 100);
  world.SetConst("ItemMakePer", 0);
  world.Set("MONSTER", 1, "MaxNum", 2);
  NoMonsterKinds();
  world.Array("GROUND_MONSTER")[1 * 32 + 1] = 7;
  Load();
  for (int32_t a = 1; a <= 3; ++a) rule->areas[a].Secure->value = 0;
  rule->areas[2].MonsterID->value = 2;  // a stronger monster is not replaced
  rule->areas[2].MonsterHP->value = 1;
  rule->RecalcWorld();  // the start of a turn takes the values of the last one
  const DrawProbe probe;
  StartTurn();
  EXPECT_EQ(probe.Count(), 2 + 3 * 2);
  EXPECT_EQ(rule->areas[1].MonsterID->value, 1);
  EXPECT_EQ(rule->areas[1].MonsterHP->value, 30);
  EXPECT_EQ(rule->areas[2].MonsterID->value, 2);
  EXPECT_EQ(rule->areas[2].MonsterHP->value, 11);  // healed by 10
  EXPECT_EQ(rule->areas[3].MonsterID->value, 1);   // MaxNum 2 reached only now
  EXPECT_EQ(LastRecord<Report::TMonsterMake>(*rule).AreaIds, (std::vector<int32_t>{1, 3}));
}

TEST_F(TurnPhasesTest, GodsPartiesAndAppellations) {
  world.SetConst("TieDownMin", 3);
  world.SetConst("TieDownMax", 3);
  NoMonsterKinds();
  Load();
  PartyData& p = PartyOf(1, 1);
  p.Tie = 50;
  p.Age = 2;
  p.Moved = 1;
  p.Miracle[4] = 1;
  rule->areas[2].Fought = 1;  // left from a monster slain long ago
  StartTurn();
  EXPECT_EQ(p.Tie, 47);
  EXPECT_EQ(p.Age, 3);
  EXPECT_EQ(p.AreaMove[1], 1);
  EXPECT_EQ(p.Moved, 0);
  EXPECT_EQ(p.Miracle[4], 0);
  EXPECT_EQ(rule->areas[2].Fought, 0);
  EXPECT_EQ(p.Appellation[1], 1);  // age 3 reached
  EXPECT_EQ(LastRecord<Report::TAppellation>(*rule).AppellationIds, (std::vector<int32_t>{1}));
  EXPECT_TRUE(p.NatureSet.contains(2));  // the appellation's nature
  // Level 10: +2 party points, then the ceiling of 10.
  EXPECT_EQ(rule->gods[1].PartyPt->value, 10);
  EXPECT_EQ(rule->gods[1].PlanDone, 0);
}

TEST_F(TurnPhasesTest, HealingByArea) {
  const struct {
    int32_t area;
    int32_t healAreaEnemy;
    int32_t hp;
  } cases[] = {
      {1, 30, 70},   // own side: (100 x 20%) x 100%
      {2, 30, 62},   // neutral: x 60%
      {3, 30, 56},   // enemy: x 30%
      {3, -500, 1},  // a harmful area takes HP down to 1, never to 0
  };
  world.SetConst("TieDownMin", 0);  // morale stays at 100
  world.SetConst("TieDownMax", 0);
  for (const auto& c : cases) {
    world.SetConst("HealAreaEnemy", c.healAreaEnemy);
    Load();
    HeroData& h = AddHero(1, 100, {10});
    h.HP = 50;
    AddParty(1, c.area, {h.ID}).Tie = 100;
    HeroData& free = AddHero(1, 100);
    free.HP = 3;
    StartTurn();
    EXPECT_EQ(h.HP, c.hp) << c.area << " " << c.healAreaEnemy;
    EXPECT_EQ(free.HP, 100);
    EXPECT_EQ(h.Age, 21);
  }
}

TEST_F(TurnPhasesTest, RatesShownToThePlayer) {
  Load();
  const struct {
    int32_t area, god, rate;
  } rates[] = {
      {1, 1, 100}, {2, 1, 60}, {3, 1, 30}, {3, 2, 100}, {1, 2, 30},
  };
  for (const auto& r : rates) EXPECT_EQ(rule->GetHealRate(r.area, r.god), r.rate) << r.area << " " << r.god;
  EXPECT_EQ(rule->GetPartyPtGain(1), 2);  // level 10 x 20%
  EXPECT_EQ(rule->GetPartyPtMax(2), 10);  // level 10 x 100%
}

TEST_F(TurnPhasesTest, RetirementByAge) {
  for (GameOptions options : {GameOptions(0), kOptionNoRetirement}) {
    Rule& r = Load(options);
    HeroData& old = AddHero(1, 40);
    old.Age = 59;
    StartTurn();
    if (options == 0) {
      EXPECT_EQ(old.HP, 0);
      EXPECT_EQ(LastRecord<Report::THeroRetire>(r).HeroIds, (std::vector<int32_t>{static_cast<int32_t>(old.ID)}));
    } else {
      EXPECT_EQ(old.HP, 40);
      EXPECT_EQ(old.Age, 60);
      EXPECT_EQ(CountRecords<Report::THeroRetire>(r), 0u);
    }
  }
}

TEST_F(TurnPhasesTest, LevelUpsMakeOneRecord) {
  std::vector<int32_t>& needed = world.Array("HERO_LV_EXP");
  for (int32_t l = 1; l < 100; ++l) needed[static_cast<size_t>(l)] = l * 100;
  Load();
  HeroData& h = AddHero(1, 40, {10});
  h.Exp = 250;  // levels 1 -> 2 at 100, 2 -> 3 at 200
  HeroData& idle = AddHero(1, 40, {10});
  HeroData& top = AddHero(1, 40, {10});
  top.Level = 99;
  top.Exp = 99999999;
  StartTurn();
  EXPECT_EQ(h.Level, 3);
  EXPECT_EQ(idle.Level, 1);
  EXPECT_EQ(top.Level, 100);  // and no further
  ASSERT_EQ(CountRecords<Report::THeroLevelUp>(*rule), 2u);
  const Report::THeroLevelUp* first = nullptr;
  for (const auto& r : rule->report->Records())
    if (r->Type == Report::HeroLevelUp && first == nullptr) first = static_cast<const Report::THeroLevelUp*>(r.get());
  ASSERT_NE(first, nullptr);
  const Report::THeroLevelUp& rec = *first;
  EXPECT_EQ(rec.HeroId, static_cast<int32_t>(h.ID));
  EXPECT_EQ(rec.MaxHPGain, h.MaxHP - 40);
  for (auto [skill, gain] : rec.SkillGains) {
    EXPECT_GE(skill, 1);
    EXPECT_GT(gain, 0);
  }
}

class ResolveTurnTest : public TurnPhasesTest {
 protected:
  void SetUp() override {
    // Nature 3 makes every mission succeed.
    world.Set("NATURE", 3, "Color", 1);
    world.Set("NATURE", 3, "Effect", "{18,100,0}");
    Load();
  }
  PartyData& Missionary(int32_t area, int32_t order) {
    HeroData& h = AddHero(1, 100, {20});
    h.Quest = 1;
    h.Nature[3] = 1;
    rule->RecalcHero(&h);
    PartyData& p = AddParty(1, area, {h.ID});
    p.Order = order;
    return p;
  }
  void Resolve() { TurnPhases(*rule).ResolveTurn(); }
  std::vector<int32_t> MissionParties() {
    std::vector<int32_t> ids;
    for (const auto& r : rule->report->Records())
      if (r->Type == Report::QuestMission) ids.push_back(static_cast<const Report::TQuestMission&>(*r).PartyId);
    return ids;
  }
};

TEST_F(ResolveTurnTest, PartiesActByOrderThenById) {
  PartyData& a = Missionary(2, 4);
  PartyData& b = Missionary(2, 4);
  PartyData& c = Missionary(2, 6);
  Resolve();
  const auto id = [](const PartyData& p) { return static_cast<int32_t>(p.ID); };
  EXPECT_EQ(MissionParties(), (std::vector<int32_t>{id(c), id(a), id(b)}));
  EXPECT_EQ(a.Acted, 1);
  EXPECT_EQ(World(&SceWorld::Phase), PhaseEndTurn);
}

TEST_F(ResolveTurnTest, PairsFightAndTheSurplusMeetsTheMonsterOnce) {
  rule->areas[2].MonsterID->value = 1;
  rule->areas[2].MonsterHP->value = 1;
  PartyData& first = Missionary(2, 9);
  PartyData& lone1 = Missionary(2, 5);
  PartyData& lone2 = Missionary(2, 1);
  PartyData& rival = PartyOf(2, 2);
  Resolve();
  EXPECT_EQ(LastRecord<Report::TBtlParty>(*rule).Side(1).PartyId, static_cast<int32_t>(first.ID));
  EXPECT_EQ(LastRecord<Report::TBtlParty>(*rule).Side(2).PartyId, static_cast<int32_t>(rival.ID));
  EXPECT_EQ(LastRecord<Report::TBtlMonster>(*rule).PartyId, static_cast<int32_t>(lone1.ID));
  EXPECT_EQ(CountRecords<Report::TBtlMonster>(*rule), 1u);
  EXPECT_EQ(MissionParties(), (std::vector<int32_t>{static_cast<int32_t>(lone2.ID)}));
  EXPECT_EQ(rule->areas[2].Fought, 1);
}

TEST_F(ResolveTurnTest, PartyWithoutMembersDoesNothingWhereItWasListed) {
  PartyData& p = Missionary(2, 0);
  p.Member.clear();  // still listed in area 2
  const DrawProbe probe;
  Resolve();
  EXPECT_EQ(probe.Count(), 0);
  EXPECT_EQ(p.Acted, 0);
  EXPECT_TRUE(MissionParties().empty());
}

TEST_F(ResolveTurnTest, AreaMiraclesApplyAndClearTheirPlan) {
  Rule::GetMiraclePlan(1, 1, 1) = 1;
  Rule::GetMiraclePlan(2, 3, 1) = 1;
  Resolve();
  EXPECT_EQ(World(&SceWorld::Power), 0);  // +5 for side 1, -5 for side 2
  EXPECT_EQ(Rule::GetMiraclePlan(1, 1, 1), 0);
  const auto& rec = LastRecord<Report::TMiracle>(*rule);
  const Report::Pairs expected{{Report::TMiracle::Key(1, 1), 1}, {Report::TMiracle::Key(1, 3), 2}};
  EXPECT_EQ(rec.Applied, expected);
}

TEST_F(ResolveTurnTest, OnlyMiraclesItsGodCouldPlanWorkOnAnArea) {
  // Miracle 4 is for side 2 only, 5 needs level 50; both flagged by side 1
  // on area 1, as a changed plan from the peer could.
  for (size_t m : {4u, 5u}) {
    rule->miracles[m].Color->value = 1;
    rule->miracles[m].Effect->assign({1, 5, 0});
  }
  rule->IndexEffects();
  rule->miracles[4].Align->value = -50;
  rule->miracles[5].Level->value = 50;
  for (int32_t m : {4, 5}) Rule::GetMiraclePlan(1, 1, m) = 1;
  Resolve();
  EXPECT_EQ(World(&SceWorld::Power), 0);
  EXPECT_EQ(CountRecords<Report::TMiracle>(*rule), 0u);
  for (int32_t m : {4, 5}) EXPECT_EQ(Rule::GetMiraclePlan(1, 1, m), 0) << m;
}

}  // namespace
