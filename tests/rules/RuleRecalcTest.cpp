// Recalculation of the derived values of gods, areas, heroes and parties.
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/rules/RuleTestSupport.h"

namespace {

ZEVDBRecordNumber& Power() { return *ZEVAppDBAcs::GetInstance().SCEWORLD.Power; }

TEST_F(RuleTest, AreaFormulasTakeTheSignOfTheAlignment) {
  world.SetConst("PowerScaleVar", 50);
  world.SetConst("PowerSecureVar", 25);
  world.SetConst("PowerAlignVar", 10);
  world.SetArea(1, "Align", 60);
  world.SetArea(2, "Align", 0);
  world.SetArea(3, "Align", -60);
  world.SetArea(3, "MonsterID", 1);
  auto rule = world.MakeRule();
  Power().value = -40;
  EXPECT_EQ(rule->GetAreaScaleBonus(3), 20);
  EXPECT_EQ(rule->GetAreaScaleBonus(1), -20);
  EXPECT_EQ(rule->GetAreaSecureBonus(3), 10);
  EXPECT_EQ(rule->GetAreaAlignShift(3), -4);
  EXPECT_EQ(rule->GetAreaAlignShift(1), -4);
  for (int a : {2}) {
    EXPECT_EQ(rule->GetAreaScaleBonus(a), 0);
    EXPECT_EQ(rule->GetAreaAlignShift(a), 0);
  }
  EXPECT_EQ(rule->GetAreaScaleMonsterLoss(3), -5);
  EXPECT_EQ(rule->GetAreaSecureMonsterLoss(3), -3);
  EXPECT_EQ(rule->GetAreaScaleMonsterLoss(1), 0);
}

TEST_F(RuleTest, WorldRecalculationOfGodsAndAreas) {
  // Facility 1 {1,2, 2,5, 4,1} stands for side 1 in area 1 and for side 2
  // in area 3; facility 2 {6,7, 2,9} of side 2 stands in side 1's area 1.
  world.Set("FACILITY", 2, "Color", 1);
  world.Set("FACILITY", 2, "Effect", "{6,7,2,9,0}");
  world.Array("SCE_AREA_FACILITY")[1 * 16 + 2] = -50;
  world.Array("SCE_AREA_FACILITY")[2 * 16 + 1] = 20;  // neutral facility: no effect at all
  world.Set("AREA", 3, "Race", 2);
  world.SetArea(2, "Align", 20);
  world.SetArea(2, "MonsterID", 1);
  world.SetArea(2, "Secure", 10);
  world.SetWorld("Power", 50);
  HeroData fallen = RuleWorld::Hero(10001, 80);
  fallen.HP = 0;
  world.AddHero(RuleWorld::Hero(10000, 80));
  world.AddHero(fallen);
  world.AddHero(RuleWorld::Hero(20000, -80));
  world.AddParty(RuleWorld::Party(30000, 80, 2, {10000}));
  world.AddParty(RuleWorld::Party(30001, 80, 0, {}));
  auto rule = world.MakeRule();

  const GodRec& g1 = rule->gods[1];
  const GodRec& g2 = rule->gods[2];
  // Yield: (500 x 10 / 100) x 60 / 100 x Religion 100 / 100 = 30.
  EXPECT_EQ(g1.Income, 30);
  EXPECT_EQ(g2.Income, 30);
  EXPECT_EQ(rule->areas[2].ReliYield, 0);
  EXPECT_EQ(g1.PowerShift, 2);
  EXPECT_EQ(g2.PowerShift, 2);
  EXPECT_EQ(rule->areas[1].FacilityPower, (std::array<int32_t, 3>{0, 2, 0}));
  EXPECT_EQ(rule->areas[3].FacilityPower, (std::array<int32_t, 3>{0, 0, 2}));
  EXPECT_EQ(g1.HeroCount, 1);
  EXPECT_EQ(g2.HeroCount, 1);
  EXPECT_EQ(g1.Upkeep, 20);
  EXPECT_EQ(g1.JobFilter, (std::set<uint32_t>{(1u << 16) ^ 1u}));
  EXPECT_EQ(g2.JobFilter, (std::set<uint32_t>{(1u << 16) ^ 2u}));

  // Area 1: base 10 + Power 50 x 10% + own facility 5; the other side's
  // facility only drifts: Power 50 x 5% - 7.
  const AreaRec& a1 = rule->areas[1];
  EXPECT_EQ(a1.ScaleGrowth, 10 + 5 + 5);
  EXPECT_EQ(a1.SecureGrowth, 2 + 2);
  EXPECT_EQ(a1.AlignDrift, 2 - 7);
  EXPECT_EQ(a1.MonsterPressure, (100 - 50) * 30 / 100);
  // Area 2 has a neutral alignment: no Power growth; its monster costs.
  const AreaRec& a2 = rule->areas[2];
  EXPECT_EQ(a2.ScaleGrowth, 10 - 5);
  EXPECT_EQ(a2.SecureGrowth, 2 - 3);
  EXPECT_EQ(a2.AlignDrift, 0);
  EXPECT_EQ(a2.MonsterPressure, 27);
  EXPECT_EQ(a2.PartyIds, std::vector<uint32_t>{30000});
}

TEST_F(RuleTest, NoFacilityPowerOptionKeepsPowerShiftsAtZero) {
  auto rule = world.MakeRule(kOptionNoFacilityPower);
  EXPECT_EQ(rule->gods[1].PowerShift, 0);
  EXPECT_EQ(rule->areas[1].FacilityPower[1], 0);
  EXPECT_EQ(rule->areas[1].ScaleGrowth, 15);  // the facility's growth still counts
}

TEST_F(RuleTest, HeroRecalculationSumsNatureBonuses) {
  world.Set("NATURE", 3, "Color", 1);
  world.Set("NATURE", 3, "Effect", "{17,-80,23,30,0}");
  world.Set("NATURE", 4, "Effect", "{17,-50,0}");  // not in play: still counted
  HeroData hero = RuleWorld::Hero(10000, 80);
  hero.Nature[3] = hero.Nature[4] = 1;
  hero.Skill = std::vector<int32_t>(16, 0);
  hero.Skill[1] = 5;
  hero.Skill[2] = 9;
  hero.Skill[3] = 5;
  world.AddHero(hero);
  world.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
  auto rule = world.MakeRule();
  const HeroData& h = *rule->FindHero(10000);
  EXPECT_EQ(h.NatureIds, (std::vector<uint32_t>{1, 3, 4}));
  EXPECT_EQ(h.Bonus[BonusService], -100);
  EXPECT_EQ(h.Bonus[BonusHeal], 30);
  ASSERT_EQ(h.SkillList.size(), 3u);
  EXPECT_EQ(h.SkillList[0].id, 2u);
  EXPECT_EQ(h.SkillList[1].id, 1u);
  EXPECT_EQ(h.SkillList[2].id, 3u);
  EXPECT_EQ(h.PartyId, 30000u);
}

// The world's recalculation leaves a hero out of play as it was: it keeps
// the values it got at load (those RecalcHero gives), and one still listed
// in a party gets that party's ID.
TEST_F(RuleTest, HeroOutOfPlayKeepsItsValuesAndGetsItsParty) {
  world.Set("NATURE", 3, "Effect", "{17,40,0}");
  HeroData fallen = RuleWorld::Hero(10001, 80);
  fallen.HP = 0;
  fallen.Nature[3] = 1;
  world.AddHero(RuleWorld::Hero(10000, 80));
  world.AddHero(fallen);
  world.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
  auto rule = world.MakeRule();
  HeroData& h = *rule->FindHero(10001);
  EXPECT_FALSE(h.NatureIds.empty());  // given at load
  EXPECT_EQ(h.PartyId, 0u);
  rule->FindParty(30000)->Member.push_back(10001);
  rule->RecalcWorld();
  EXPECT_EQ(h.PartyId, 30000u);
  HeroData recalculated = h;
  rule->RecalcHero(&recalculated);
  EXPECT_EQ(h.NatureIds, recalculated.NatureIds);
  EXPECT_EQ(h.Bonus, recalculated.Bonus);
  EXPECT_EQ(h.PartyId, recalculated.PartyId);
}

TEST_F(RuleTest, PartyRecalculationGathersMembersTreasuresAndMiracles) {
  world.Set("NATURE", 3, "Color", 1);
  world.Set("NATURE", 3, "Effect", "{16,20,20,70,0}");
  world.Set("ITEM", 3, "Color", 1);
  world.Set("ITEM", 3, "Effect", "{24,2,24,3,26,40,0}");
  HeroData leader = RuleWorld::Hero(10000, 80);
  leader.Quest = 2;
  leader.Skill[1] = 30;
  leader.Skill[2] = 4;
  HeroData second = RuleWorld::Hero(10001, 80);
  second.Nature = std::vector<int32_t>(128, 0);
  second.Skill[1] = 40;
  second.Skill[3] = 7;
  world.AddHero(leader);
  world.AddHero(second);
  PartyData party = RuleWorld::Party(30000, 80, 1, {10000, 10001});
  party.Item = {3};
  party.Miracle[2] = 1;
  party.Appellation[1] = 1;
  world.AddParty(party);
  auto rule = world.MakeRule();
  const PartyData& p = *rule->FindParty(30000);

  EXPECT_EQ(p.NatureSet, (std::set<uint32_t>{1, 2, 3}));
  EXPECT_EQ(p.AppellationIds, std::vector<uint32_t>{1});
  EXPECT_EQ(p.SkillSum[1], 70);
  EXPECT_EQ(p.SkillBest[1], 40);
  EXPECT_EQ(p.SkillSum[3], 7);
  ASSERT_EQ(p.SkillList.size(), 3u);
  EXPECT_EQ(p.SkillList[0].id, 1u);
  EXPECT_EQ(p.SkillList[2].id, 2u);
  EXPECT_EQ(p.QuestKind, 2);
  // Charisma 50 + nature 3's 20 = 70, x ChrsMaxNumVar 6 / 100.
  EXPECT_EQ(p.MemberLimit, 4);
  // Natures 1 (service 10), 2 (morale 5, from the treasure and the
  // appellation), 3 (support 70) and the treasure's rob 40.
  EXPECT_EQ(p.Bonus, (Bonuses{10, 0, 0, 70, 0, 40, 5, 0}));
  // Miracle 2 (support 10) plus |60| x 20 / 100 for the own side's area.
  EXPECT_EQ(p.MiracleBonus, (Bonuses{0, 0, 0, 22, 12, 12, 0, 0}));
}

TEST_F(RuleTest, PartyRecalculationKeepsTheAreaListsCurrent) {
  world.AddHero(RuleWorld::Hero(10000, 80));
  world.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
  world.AddParty(RuleWorld::Party(30001, 80, 1, {}));
  auto rule = world.MakeRule();
  PartyData& p = *rule->FindParty(30000);
  EXPECT_EQ(rule->areas[1].PartyIds, std::vector<uint32_t>{30000});
  EXPECT_EQ(rule->FindParty(30001)->Area, 0);
  PartyData& noHero = *rule->FindParty(30001);
  noHero.Member = {555};
  noHero.Area = 1;
  rule->RecalcParty(&noHero);
  EXPECT_EQ(noHero.Area, 0);
  EXPECT_EQ(rule->areas[1].PartyIds, std::vector<uint32_t>{30000});

  p.Area = 2;
  rule->RecalcParty(&p);
  EXPECT_TRUE(rule->areas[1].PartyIds.empty());
  EXPECT_EQ(rule->areas[2].PartyIds, std::vector<uint32_t>{30000});

  // The last member leaving takes the party out of its area at once; its
  // other derived values stay until it has members again.
  const WeightedIdList skills = p.SkillList;
  p.Member.clear();
  rule->RecalcParty(&p);
  EXPECT_EQ(p.Area, 0);
  EXPECT_TRUE(rule->areas[2].PartyIds.empty());
  EXPECT_EQ(p.Bonus, Bonuses{});
  EXPECT_EQ(p.MemberLimit, 0);
  EXPECT_EQ(p.SkillList.size(), skills.size());
  rule->RecalcParty(nullptr);
  rule->RecalcHero(nullptr);
}

}  // namespace

namespace {

// The world recalculation looks heroes and parties up once; it must give
// what the one-by-one recalculations give, also for a hero listed in two
// parties and a member ID that names no hero.
TEST_F(RuleTest, WorldRecalculationMatchesOneByOne) {
  for (uint32_t id = 10000; id < 10006; ++id) {
    HeroData h = RuleWorld::Hero(id, 80);
    h.Skill[2] = static_cast<int32_t>(id % 7);
    h.Nature[2] = id % 2;
    world.AddHero(h);
  }
  world.AddHero(RuleWorld::Hero(20000, -80));
  world.AddParty(RuleWorld::Party(30000, 80, 1, {10000, 10001}));
  world.AddParty(RuleWorld::Party(30001, 80, 2, {10002}));
  world.AddParty(RuleWorld::Party(30002, 80, 1, {10003}));
  world.AddParty(RuleWorld::Party(40000, -80, 3, {20000}));
  auto rule = world.MakeRule();
  rule->FindParty(30001)->Member = {10001, 10002, 4242};
  rule->RecalcWorld();
  std::vector<HeroData> heroes;
  for (const auto& h : rule->heroes) heroes.push_back(*h);
  std::vector<PartyData> parties;
  for (const auto& p : rule->parties) parties.push_back(*p);
  for (const auto& h : rule->heroes) rule->RecalcHero(h.get());
  for (const auto& p : rule->parties) rule->RecalcParty(p.get());
  for (size_t i = 0; i < heroes.size(); ++i) {
    const HeroData& h = *rule->heroes[i];
    EXPECT_EQ(h.PartyId, heroes[i].PartyId) << h.ID;
    EXPECT_EQ(h.NatureIds, heroes[i].NatureIds) << h.ID;
    EXPECT_EQ(h.Bonus, heroes[i].Bonus) << h.ID;
  }
  EXPECT_EQ(rule->FindHero(10001)->PartyId, 30001u);
  for (size_t i = 0; i < parties.size(); ++i) {
    const PartyData& p = *rule->parties[i];
    EXPECT_EQ(p.SkillSum, parties[i].SkillSum) << p.ID;
    EXPECT_EQ(p.NatureSet, parties[i].NatureSet) << p.ID;
    EXPECT_EQ(p.MemberLimit, parties[i].MemberLimit) << p.ID;
    EXPECT_EQ(p.Bonus, parties[i].Bonus) << p.ID;
    EXPECT_EQ(p.MiracleBonus, parties[i].MiracleBonus) << p.ID;
  }
}

}  // namespace

namespace {

// Party bonuses are kept in 0..100; miracle bonuses in -100..100 after each
// addition, so the order of the miracles counts.
TEST_F(RuleTest, BonusClamps) {
  world.Set("NATURE", 3, "Effect", "{17,70,18,-30,0}");
  world.Set("NATURE", 4, "Effect", "{17,70,0}");
  for (int m = 4; m <= 6; ++m) {
    world.Set("MIRACLE", m, "Color", 1);
    world.Set("MIRACLE", m, "Target", 1);
  }
  world.Set("MIRACLE", 4, "Effect", "{21,80,0}");
  world.Set("MIRACLE", 5, "Effect", "{21,80,0}");
  world.Set("MIRACLE", 6, "Effect", "{21,-80,0}");
  HeroData hero = RuleWorld::Hero(10000, 80);
  hero.Nature[3] = hero.Nature[4] = 1;
  world.AddHero(hero);
  PartyData party = RuleWorld::Party(30000, 80, 2, {10000});
  party.Miracle[4] = party.Miracle[5] = party.Miracle[6] = 1;
  world.AddParty(party);
  auto rule = world.MakeRule();
  const PartyData& p = *rule->FindParty(30000);
  EXPECT_EQ(p.Bonus[BonusService], 100);
  EXPECT_EQ(p.Bonus[BonusMission], 0);
  EXPECT_EQ(p.MiracleBonus[BonusInitiative], 20);
  EXPECT_EQ(rule->FindHero(10000)->Bonus[BonusService], 100);
  EXPECT_EQ(rule->FindHero(10000)->Bonus[BonusMission], -30);
}

}  // namespace
