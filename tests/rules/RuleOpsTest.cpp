// Hero and party operations: their effects, their random draws and the
// cases where they do nothing.
#include "engine/core/ZEVRandom.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/rules/RuleTestSupport.h"
#include "tests/support/DrawProbe.h"

namespace {

// Each test puts its records into world, calls Start to build a Rule from them, then runs
// operations and reads the live heroes, parties and gods back. Edits to world belong before Start;
// later changes go straight to the objects held by rule. Where random draws matter a DrawProbe
// counts them, since one draw more or less would shift all the random results after it.
class RuleOpsTest : public RuleTest {
 protected:
  // Called by each test rather than from SetUp, because the test first has to put its own records
  // into world. Seeding comes after MakeRule, so the random sequence starts at the same point
  // whatever the build has drawn.
  void Start() {
    rule = world.MakeRule();
    ZEVRandom::Seed(12345);
  }
  HeroData& Hero(uint32_t id) { return *rule->FindHero(id); }
  // FindParty gives null for an unknown ID and the result is dereferenced unchecked, so pass only
  // IDs that exist.
  PartyData& Party(uint32_t id) { return *rule->FindParty(id); }
  GodRec& God(int i) { return rule->gods[i]; }

  std::unique_ptr<Rule> rule;
};

TEST_F(RuleOpsTest, MakingAHeroDrawsInAFixedOrderAndPays) {
  // Without level-ups at creation, the count below holds just the draws for the hero itself, and
  // HP stays 0.
  world.SetConst("HeroMakeStatusUpCnt", 0);
  Start();
  // Only the next draw is forced, so the age has to be the first one made: 7 % 5 is 2, and 2 + 16
  // gives 18.
  DrawProbe::ForceNext(7);  // the age: 7 % (20 - 16 + 1) + 16
  DrawProbe probe;
  const uint32_t id = rule->MakeHero(1, "新人", 1, 2, 1, 2, 1);
  EXPECT_EQ(probe.Count(), 3 + 127 + 15);
  EXPECT_EQ(id, 10000u);
  const HeroData& h = Hero(id);
  EXPECT_EQ(h.Age, 18);
  EXPECT_EQ(h.Align, 80);
  EXPECT_EQ(h.Level, 1);
  EXPECT_EQ(h.HP, 0);
  EXPECT_EQ(h.Nature[1], 1);  // the character
  EXPECT_GE(h.Charisma, 30);
  EXPECT_LE(h.Charisma, 60);
  for (int s = 1; s <= 3; ++s) {
    EXPECT_GE(h.Capability[s], 30) << s;  // RACE_CAPABILITY 60, RaceCapLow 50
    EXPECT_LE(h.Capability[s], 60) << s;
  }
  EXPECT_EQ(h.Capability[4], 0);
  EXPECT_EQ(God(1).ReliPt->value, 400);
  // The new hero counts at once although its HP is 0; the count made at load leaves heroes with 0
  // HP out.
  EXPECT_EQ(God(1).HeroCount, 1);
  // The next hero costs more: 1 x 10 / 100 + 100 is still 100 here.
  rule->MakeHero(1, "次", 1, 1, 0, 0, 1);
  // Integer division turns 10 / 100 into 0. By the same formula the price first rises at ten: 10 x
  // 10 / 100 + 100 is 101.
  EXPECT_EQ(God(1).ReliPt->value, 300);
}

TEST_F(RuleOpsTest, NewHeroesGrowThroughTheirLevelUps) {
  Start();
  DrawProbe probe;
  const uint32_t id = rule->MakeHero(2, "闇の子", 2, 1, 0, 0, 1);
  // Each of the 3 level-ups: 2 HP draws, JOB_SKILL 2 tries for 3 skills in
  // play and one for the job's nature triple.
  EXPECT_EQ(probe.Count(), 145 + 3 * (2 + 6 + 1));
  const HeroData& h = Hero(id);
  EXPECT_EQ(id, 20000u);
  // The level-ups at creation add HP but leave Level at 1.
  EXPECT_EQ(h.Level, 1);
  // One level-up adds at least 3 + 2 and at most 6 + 4, so three of them give 15 to 30.
  EXPECT_GE(h.MaxHP, 3 * (3 + 2));
  EXPECT_LE(h.MaxHP, 3 * (6 + 4));
  EXPECT_EQ(h.HP, h.MaxHP);
  // NatureIds is a derived list, so a filled one shows that the new hero has been recalculated.
  EXPECT_EQ(h.NatureIds.front(), 1u);
}

TEST_F(RuleOpsTest, LevelUpAtTheHpLimitGainsOneAndStillDraws) {
  HeroData hero = RuleWorld::Hero(10000, 80);
  hero.MaxHP = hero.HP = 200;
  // At 100 every skill try succeeds, so the skill results below don't depend on the seed.
  hero.Capability.assign(16, 100);
  world.AddHero(hero);
  Start();
  DrawProbe probe;
  rule->LevelUpHero(10000);
  // 2 HP draws, 6 skill tries and 1 for the nature. The HP draws are made even though the limit
  // overrides their result, which keeps the later draws in step.
  EXPECT_EQ(probe.Count(), 9);
  EXPECT_EQ(Hero(10000).MaxHP, 201);
  EXPECT_EQ(Hero(10000).HP, 201);
  EXPECT_EQ(Hero(10000).Skill[1], 12);  // every try succeeds at 100 %
  // Each successful try adds one point, so two tries take this skill from 0 to 2.
  EXPECT_EQ(Hero(10000).Skill[3], 2);
  EXPECT_EQ(Hero(10000).Skill[4], 0);  // skill 4 is not in play
}

// The load refuses such data; should a range still be empty, no draw is
// made and nothing divides by zero.
TEST_F(RuleOpsTest, EmptyRangesMakeNoDraw) {
  // One level-up is needed to reach the job's HP range; the age range is already used at creation.
  world.SetConst("HeroMakeStatusUpCnt", 1);
  Start();
  // Changed after Start, because the load would refuse it. The range 30..29 holds 29 - 30 + 1 = 0
  // values, which would be the divisor of the draw.
  rule->races[1].BirthAgeMin->value = 30;
  rule->races[1].BirthAgeMax->value = 29;
  // This range has a negative size, 3 - 5 + 1 = -1, so a check for zero alone would not catch it.
  rule->jobs[1].HPBonusMin->value = 5;
  rule->jobs[1].HPBonusMax->value = 3;
  DrawProbe probe;
  const uint32_t id = rule->MakeHero(1, "x", 1, 1, 0, 0, 1);
  // Creation makes 2 draws instead of 3 before the 127 + 15, and the level-up makes 1 HP draw
  // instead of 2.
  EXPECT_EQ(probe.Count(), 2 + 127 + 15 + 1 + 6 + 1);
  EXPECT_EQ(Hero(id).Age, 0);
}

TEST_F(RuleOpsTest, JobChangeKeepsShares) {
  world.SetConst("HeroJobChgHPVar", 50);
  HeroData a = RuleWorld::Hero(10000, 80);
  a.HP = 30;
  a.MaxHP = 40;
  a.Level = 7;
  a.Exp = 500;
  a.Skill[1] = 31;
  HeroData b = RuleWorld::Hero(10001, 80);
  b.HP = b.MaxHP = 1;
  HeroData dead = RuleWorld::Hero(10002, 80);
  dead.HP = 0;
  world.AddHero(a);
  world.AddHero(b);
  world.AddHero(dead);
  Start();
  rule->ChangeHeroJob(1, 10000, 2, false);
  const HeroData& h = Hero(10000);
  EXPECT_EQ(h.Job, 2);
  EXPECT_EQ(h.Level, 1);
  EXPECT_EQ(h.Exp, 0);
  // HP and MaxHP are both cut to 50 %: 30 to 15 and 40 to 20.
  EXPECT_EQ(h.HP, 15);
  EXPECT_EQ(h.MaxHP, 20);
  EXPECT_EQ(h.Charisma, 45);
  EXPECT_EQ(h.Skill[1], 21);
  EXPECT_EQ(God(1).ReliPt->value, 450);
  // The last argument makes the change free: the points stay at 450, where the paid change above
  // took 50.
  rule->ChangeHeroJob(1, 10001, 2, true);
  // 50 % of 1 is 0 in integers. HP is held at 1, since 0 would put a living hero out of play;
  // MaxHP has no such floor.
  EXPECT_EQ(Hero(10001).HP, 1);
  EXPECT_EQ(Hero(10001).MaxHP, 0);
  EXPECT_EQ(God(1).ReliPt->value, 450);
  // A hero out of play is not brought back, nor offered the change.
  EXPECT_FALSE(rule->CanChangeJob(1, Hero(10002)));
  rule->ChangeHeroJob(1, 10002, 2, true);
  EXPECT_EQ(Hero(10002).HP, 0);
  EXPECT_EQ(Hero(10002).Job, 1);
}

TEST_F(RuleOpsTest, RetiringTheLeaderPromotesTheMostCharismatic) {
  // 10002 and 10003 tie for the highest charisma, so the result also shows how a tie is settled.
  for (auto [id, charisma] : {std::pair{10000u, 50}, {10001u, 40}, {10002u, 70}, {10003u, 70}, {10004u, 10}}) {
    HeroData h = RuleWorld::Hero(id, 80);
    h.Charisma = charisma;
    world.AddHero(h);
  }
  PartyData three = RuleWorld::Party(30000, 80, 1, {10000, 10001, 10002, 10003});
  // An odd value shows the rounding: 81 / 2 is 40.
  three.Tie = 81;
  PartyData alone = RuleWorld::Party(30001, 80, 1, {10004});
  alone.Item = {2};
  world.AddParty(three);
  world.AddParty(alone);
  Start();
  const int32_t living = God(1).HeroCount;
  rule->RetireHero(10000);
  // Of the two with charisma 70 the earlier member leads; the others follow in their old order.
  EXPECT_EQ(Party(30000).Member, (std::vector<uint32_t>{10002, 10001, 10003}));
  EXPECT_EQ(Party(30000).Tie, 40);
  EXPECT_EQ(Hero(10000).HP, 0);
  EXPECT_EQ(God(1).HeroCount, living - 1);
  rule->RetireHero(10003);
  EXPECT_EQ(Party(30000).Member, (std::vector<uint32_t>{10002, 10001}));
  // Only the loss of the leader halves Tie; an ordinary member's retirement leaves it alone.
  EXPECT_EQ(Party(30000).Tie, 40);
  // A hero whose party ID is stale leaves that party's members alone.
  Hero(10001).PartyId = 30001;
  rule->RetireHero(10001);
  EXPECT_EQ(Party(30001).Member, std::vector<uint32_t>{10004});
  EXPECT_EQ(Hero(10001).HP, 0);
  // The last member's retirement disbands the party: its treasures are lost.
  rule->RetireHero(10004);
  EXPECT_TRUE(Party(30001).Member.empty());
  EXPECT_TRUE(Party(30001).Item.empty());
  EXPECT_EQ(Party(30001).Area, 0);
  EXPECT_EQ(rule->areas[1].PartyIds, std::vector<uint32_t>{30000});
  EXPECT_EQ(Hero(10004).PartyId, 0u);
}

TEST_F(RuleOpsTest, PartiesFormMoveAndTakeTheirPlace) {
  for (uint32_t id : {10000u, 10001u, 10002u}) world.AddHero(RuleWorld::Hero(id, 80));
  PartyData first = RuleWorld::Party(30000, 80, 2, {10000});
  first.Order = 6;
  PartyData last = RuleWorld::Party(30001, 80, 2, {10001});
  last.Order = 2;
  world.AddParty(first);
  world.AddParty(last);
  Start();
  const uint32_t id = rule->MakeParty(1, 1, "新党", {10002});
  // This reference is used through all the calls below, so they must change the party in place and
  // not replace the object.
  PartyData& made = Party(id);
  EXPECT_EQ(id, 30002u);
  EXPECT_EQ(made.Moved, 1);
  // A higher Order comes first. Here 3 lies between the 6 and 2 of the parties in area 2, yet the
  // move must still put the newcomer last.
  EXPECT_EQ(made.Order, 3);
  EXPECT_EQ(God(1).PartyPt->value, 15);
  EXPECT_EQ(Hero(10002).PartyId, id);
  EXPECT_EQ(rule->areas[1].PartyIds, std::vector<uint32_t>{id});

  // Moving it between the two others puts it last; a step up passes one.
  rule->MoveParty(id, 2);
  EXPECT_EQ(made.Area, 2);
  EXPECT_EQ(rule->areas[2].PartyIds, (std::vector<uint32_t>{30000, 30001, id}));
  EXPECT_TRUE(rule->areas[1].PartyIds.empty());
  EXPECT_LT(made.Order, Party(30001).Order);
  rule->SetPartyOrder(id, 1);
  EXPECT_GT(made.Order, Party(30001).Order);
  EXPECT_LT(made.Order, Party(30000).Order);
  rule->SetPartyOrder(id, 0);  // keeps its place
  EXPECT_GT(made.Order, Party(30001).Order);
  EXPECT_LT(made.Order, Party(30000).Order);
  // A step beyond the end stops at the last place.
  rule->SetPartyOrder(id, -5);
  EXPECT_LT(made.Order, Party(30001).Order);

  rule->ReorgParty(id, "改", {10002, 10001});
  EXPECT_EQ(made.Name, "改");
  // A member dropped by the reorganisation loses its party ID.
  rule->ReorgParty(id, "改", {10001});
  EXPECT_EQ(Hero(10002).PartyId, 0u);
  rule->DisbandParty(id);
  EXPECT_EQ(made.Area, 0);
  // 10001 was listed in two parties, so disbanding one must point it back at the other instead of
  // clearing its ID.
  EXPECT_EQ(Hero(10001).PartyId, 30001u);  // still a member of its first party
  rule->MoveParty(999, 1);                 // no such party: nothing happens
}

TEST_F(RuleOpsTest, ExperienceMoraleAndTreasures) {
  std::vector<uint32_t> ten;
  for (uint32_t id = 10000; id < 10010; ++id) {
    world.AddHero(RuleWorld::Hero(id, 80));
    ten.push_back(id);
  }
  world.AddHero(RuleWorld::Hero(10010, 80));
  world.AddHero(RuleWorld::Hero(10011, 80));
  world.AddParty(RuleWorld::Party(30000, 80, 1, ten));
  world.AddParty(RuleWorld::Party(30001, 80, 1, {10010, 10011}));
  world.Set("NATURE", 1, "Effect", "{22,30,0}");
  Start();
  rule->GainPartyExp(30000, 5);
  // 5 shared by ten is 0 in integers, but each member gets at least 1.
  EXPECT_EQ(Hero(10000).Exp, 1);
  EXPECT_EQ(Hero(10009).Exp, 1);
  rule->GainPartyExp(30001, 31);
  // 31 / 2 is 15; the remainder is lost.
  EXPECT_EQ(Hero(10010).Exp, 15);
  rule->GainPartyMorale(30001);
  EXPECT_EQ(Party(30001).Tie, 30);
  // 10011 is not the leader, so Tie isn't halved and the next check sees only the rule for a
  // single member.
  rule->RetireHero(10011);
  rule->GainPartyMorale(30001);  // one member left: no gain
  EXPECT_EQ(Party(30001).Tie, 30);
  rule->AddPartyItem(30001, 2);
  rule->AddPartyItem(30001, 2);
  EXPECT_EQ(Party(30001).Item, std::vector<uint32_t>{2});
}

TEST_F(RuleOpsTest, FacilityPrioritiesMoveByPlaces) {
  for (int f : {1, 2, 3}) world.Array("SCE_AREA_FACILITY")[2 * 16 + f] = 50;
  // Indexed by area x 16 + kind. This array holds side 1's priorities, so side 2 still reads 0 at
  // the end.
  world.Array("SCE_FACILITY_PRI_W")[2 * 16 + 1] = 9;
  Start();
  rule->SetFacilityPri(1, 2, 4, 1);  // the area has no facility of kind 4
  EXPECT_EQ(Rule::GetFacilityPri(1, 2, 4), 0);
  // A refused change doesn't renumber the others either: the 9 stays.
  EXPECT_EQ(Rule::GetFacilityPri(1, 2, 1), 9);
  rule->SetFacilityPri(1, 2, 3, 1);
  // Ranking 1, 2, 3 renumbered 6, 4, 2; kind 3 moves one place up.
  EXPECT_EQ(Rule::GetFacilityPri(1, 2, 1), 6);
  EXPECT_EQ(Rule::GetFacilityPri(1, 2, 2), 4);
  // The even numbers leave a gap between neighbours: 5 fits between 6 and 4, so the order becomes
  // 1, 3, 2.
  EXPECT_EQ(Rule::GetFacilityPri(1, 2, 3), 5);
  rule->SetFacilityPri(1, 2, 1, 0);  // keeps its place
  WeightedIdList list;
  rule->ListAreaFacilities(list, 2, 1);
  EXPECT_EQ(list[0].id, 1u);
  EXPECT_EQ(list[1].id, 3u);
  EXPECT_EQ(Rule::GetFacilityPri(2, 2, 1), 0);
}

TEST_F(RuleOpsTest, MiraclesAreUsedOncePerTurnAndPaid) {
  HeroData wounded = RuleWorld::Hero(10000, 80);
  wounded.HP = 3;
  HeroData dead = RuleWorld::Hero(10001, 80);
  dead.HP = 0;
  world.AddHero(wounded);
  world.AddHero(dead);
  world.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
  Start();
  // The arguments are side, miracle, area, while GetMiraclePlan takes side, area, miracle.
  rule->UseMiracleOnArea(1, 1, 2);
  rule->UseMiracleOnArea(1, 1, 2);
  EXPECT_EQ(Rule::GetMiraclePlan(1, 2, 1), 1);
  // The second use changes nothing, so the price of 10 is taken once from 500.
  EXPECT_EQ(God(1).ReliPt->value, 490);

  PartyData& party = Party(30000);
  party.Moved = 1;
  rule->UseMiracleOnParty(1, 2, 30000);  // {8, 20,10}: full heal and support
  EXPECT_EQ(Hero(10000).HP, 10);
  EXPECT_EQ(party.Moved, 1);
  EXPECT_EQ(party.Miracle[2], 1);
  // 10 comes from the miracle and 12 from standing in an area of its own side: 60 x 20 / 100.
  EXPECT_EQ(party.MiracleBonus[BonusSupport], 10 + 12);
  rule->UseMiracleOnParty(1, 2, 30000);
  EXPECT_EQ(God(1).ReliPt->value, 480);

  rule->UseMiracleOnHero(1, 3, 10000);  // {11, 2}: a free job change
  EXPECT_EQ(Hero(10000).Job, 2);
  EXPECT_EQ(Hero(10000).Miracle[3], 1);
  // Only the miracle's own 10 is paid, not the price of a job change.
  EXPECT_EQ(God(1).ReliPt->value, 470);
  rule->UseMiracleOnHero(1, 3, 10001);
  EXPECT_EQ(Hero(10001).HP, 0);
  EXPECT_EQ(Hero(10001).Job, 1);
  // A miracle without effect on a hero out of play costs nothing.
  EXPECT_EQ(God(1).ReliPt->value, 470);

  God(1).ReliPt->value = 9;  // cannot pay
  rule->UseMiracleOnArea(1, 1, 3);
  EXPECT_EQ(Rule::GetMiraclePlan(1, 3, 1), 0);
}

}  // namespace
