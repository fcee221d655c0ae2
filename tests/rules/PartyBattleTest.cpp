/*
 * Checks fights between two parties in one area: initiative, choice of skill, exchange rolls,
 * experience, annihilation and robbery. TwoHeroes sets up the sides and Fight runs the battle; the
 * result is read from the last battle record and from the heroes and parties themselves. Many
 * tests first search for a random state that leads to the wanted course and then count the draws,
 * so the order and number of draws are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include "engine/core/ZEVRandom.h"
#include "game/rules/PartyBattle.h"
#include "tests/rules/BattleTestSupport.h"
#include "tests/support/DrawProbe.h"

namespace {

class PartyBattleTest : public TurnTest {
 protected:
  void SetUp() override {
    // With one round the draws are easy to count: two for initiative and two for the exchange.
    world.SetConst("BattleRound", 1);
    Load();
  }
  // One hero on each side in the neutral area 2, so no area bonus counts.
  void TwoHeroes(std::initializer_list<int32_t> skills1, std::initializer_list<int32_t> skills2, int32_t hp2 = 100) {
    h1 = &AddHero(1, 100, skills1);
    h2 = &AddHero(2, hp2, skills2);
    p1 = &AddParty(1, 2, {h1->ID});
    p2 = &AddParty(2, 2, {h2->ID});
  }
  void Fight() { PartyBattle(*rule).Fight(2, p1->ID, p2->ID); }
  const Report::TBtlParty& Record() { return LastRecord<Report::TBtlParty>(*rule); }

  // Filled by TwoHeroes, which must run before Fight, since that dereferences both parties. A
  // further call points them at new heroes and parties.
  HeroData* h1 = nullptr;
  HeroData* h2 = nullptr;
  PartyData* p1 = nullptr;
  PartyData* p2 = nullptr;
};

TEST_F(PartyBattleTest, ExchangeRollsSideOneFirstAndPaysExperience) {
  TwoHeroes({50}, {30});
  // Side 2 wins the initiative (0..1 each) and side 1 wins the exchange.
  ASSERT_TRUE(DrawProbe::Find([] {
    // Separate variables fix the order of the draws: side 1 before side 2, and initiative before
    // the exchange.
    const int32_t i1 = ZEVRandom::Next() % 2, i2 = ZEVRandom::Next() % 2;
    const int32_t r1 = ZEVRandom::Next() % 51, r2 = ZEVRandom::Next() % 31;
    return i1 < i2 && r1 > r2 + 5;
  }));
  // d[0] and d[1] are the initiative, d[2] and d[3] the rolls of side 1 and side 2.
  const std::vector<int32_t> d = DrawProbe::Peek(4);
  const DrawProbe probe;
  Fight();
  EXPECT_EQ(probe.Count(), 4);

  const Report::TBtlParty& rec = Record();
  ASSERT_EQ(rec.Rounds.size(), 1u);
  EXPECT_EQ(rec.Rounds[0].Round, 1);
  EXPECT_EQ(rec.Rounds[0].InitiativeSide, 2);
  ASSERT_EQ(rec.Rounds[0].Exchanges.size(), 1u);
  const BtlExchange& ex = rec.Rounds[0].Exchanges[0];
  const BtlExchange expected{static_cast<int32_t>(h1->ID),
                             static_cast<int32_t>(h2->ID),
                             1,
                             BtlExchange::Side1Won,
                             d[2] % 51 - d[3] % 31,
                             d[2] % 51,
                             d[3] % 31,
                             0};
  EXPECT_EQ(ex, expected);
  // The damage is the difference of the rolls: 40 against 10 would leave 70 HP. It is at most 50
  // here, so the hero survives and side 2 is not annihilated.
  EXPECT_EQ(h2->HP, 100 - ex.Damage);
  // Win: 100% of level 1; loss: 30% of level 1 = 0; then the share of the
  // (empty) annihilation pay, raised to 1 for every member.
  EXPECT_EQ(h1->Exp, 2);
  EXPECT_EQ(h2->Exp, 1);
  EXPECT_EQ(p1->BtlCount, 1);
  EXPECT_EQ(p2->BtlCount, 1);
  EXPECT_EQ(rec.Side(1).PartyId, static_cast<int32_t>(p1->ID));
  EXPECT_EQ(rec.Side(2).Annihilated, 0);
}

TEST_F(PartyBattleTest, EqualInitiativeRollsAreDrawnAgain) {
  TwoHeroes({50}, {30});
  ASSERT_TRUE(DrawProbe::Find([] {
    // The first pair is a tie, and the second gives side 1 the initiative.
    const int32_t a = ZEVRandom::Next() % 2, b = ZEVRandom::Next() % 2;
    const int32_t c = ZEVRandom::Next() % 2, e = ZEVRandom::Next() % 2;
    return a == b && c > e;
  }));
  const DrawProbe probe;
  Fight();
  // Two draws for the tie, two for the repeat and two for the exchange.
  EXPECT_EQ(probe.Count(), 6);
  EXPECT_EQ(Record().Rounds[0].InitiativeSide, 1);
}

TEST_F(PartyBattleTest, LaterSkillWinsATieAndMonsterSkillsAreNotUsed) {
  // Skill 3 would give the largest margin but is for monsters only.
  TwoHeroes({40, 40, 100}, {20, 20, 0});
  ASSERT_TRUE(DrawProbe::Find([] { return ZEVRandom::Next() % 2 > ZEVRandom::Next() % 2; }));
  Fight();
  ASSERT_EQ(Record().Rounds[0].Exchanges.size(), 1u);
  // Skills 1 and 2 both have the margin 40 - 20 = 20, so the later one is taken; the 100 - 0 of
  // skill 3 is passed over.
  EXPECT_EQ(Record().Rounds[0].Exchanges[0].SkillId, 2);
}

TEST_F(PartyBattleTest, ChoosingSideWithoutUsableSkillFightsNoExchange) {
  // Side 1 has nothing but the monster skill 3, so when it holds the initiative it can choose no
  // skill, although side 2 could have fought with skills 1 and 2.
  TwoHeroes({0, 0, 80}, {30, 30});
  ASSERT_TRUE(DrawProbe::Find([] { return ZEVRandom::Next() % 2 > ZEVRandom::Next() % 2; }));
  const DrawProbe probe;
  Fight();
  // These are the initiative rolls; the round is still recorded, without an exchange.
  EXPECT_EQ(probe.Count(), 2);
  ASSERT_EQ(Record().Rounds.size(), 1u);
  EXPECT_TRUE(Record().Rounds[0].Exchanges.empty());
}

TEST_F(PartyBattleTest, SideWithoutLivingHeroIsAnnihilatedWithoutARound) {
  // The hero with 0 HP is still a member of its party when the fight begins.
  TwoHeroes({50}, {30}, 0);
  const DrawProbe probe;
  Fight();
  EXPECT_EQ(probe.Count(), 0);
  const Report::TBtlParty& rec = Record();
  EXPECT_TRUE(rec.Rounds.empty());
  EXPECT_EQ(rec.Side(1).Annihilated, 0);
  EXPECT_EQ(rec.Side(2).Annihilated, 1);
  // Side 2's fallen level 1 pays 200% to side 1; side 1 lost nothing, so
  // side 2's member still gets the least share of 1.
  EXPECT_EQ(rec.Side(1).Exp, 2);
  EXPECT_EQ(h1->Exp, 2);
  EXPECT_EQ(h2->Exp, 1);
  // The hero counts as a kill although it had no HP left before the battle.
  EXPECT_EQ(p1->KillCount, 1);
  EXPECT_EQ(p2->BtlCount, 1);
  EXPECT_TRUE(p2->Member.empty());  // its last hero left play
}

TEST_F(PartyBattleTest, FelledHeroFightsNoMoreAndLeavesPlay) {
  SetConst(BattleRound, 3);
  TwoHeroes({100}, {10}, 1);
  ASSERT_TRUE(DrawProbe::Find([] {
    const int32_t i1 = ZEVRandom::Next() % 2, i2 = ZEVRandom::Next() % 2;
    const int32_t r1 = ZEVRandom::Next() % 101, r2 = ZEVRandom::Next() % 11;
    // Unequal initiative rolls rule out a repeat, and with 1 HP a lead of a single point is enough
    // to fell the hero.
    return i1 != i2 && r1 > r2;
  }));
  const DrawProbe probe;
  Fight();
  EXPECT_EQ(probe.Count(), 4);  // the second round does not begin
  const Report::TBtlParty& rec = Record();
  ASSERT_EQ(rec.Rounds.size(), 1u);
  EXPECT_EQ(rec.Rounds[0].Exchanges.at(0).Fallen, 1);
  EXPECT_EQ(h2->HP, 0);
  EXPECT_EQ(rec.Side(2).Annihilated, 1);
  EXPECT_EQ(rec.Side(1).Exp, 2);
  EXPECT_EQ(p1->KillCount, 1);
  EXPECT_TRUE(p2->Member.empty());
}

TEST_F(PartyBattleTest, Robbery) {
  // draw is the value forced on the first draw and draws the number Fight makes: one for the
  // attempt, and a second when it succeeds.
  struct Case {
    int32_t tie1;
    int32_t draw;
    int draws;
    bool robbed;
  } cases[] = {
      {100, 5, 2, true},    // 30 - 0 beats 5
      {100, 30, 1, false},  // 30 does not beat 30
      {0, 0, 0, false},     // equal values: no draw
  };
  // Without rounds the robbery makes the first draw, so the forced value goes to it and the count
  // covers nothing else. The loaded constant is changed directly because SetUp has already called
  // Load.
  SetConst(BattleRound, 0);
  for (const Case& c : cases) {
    // New parties for each case, so neither Tie nor Item carries over from the one before.
    TwoHeroes({50}, {30});
    p1->Tie = c.tie1;
    p2->Item = {1};
    DrawProbe::ForceNext(c.draw);
    const DrawProbe probe;
    Fight();
    EXPECT_EQ(probe.Count(), c.draws) << c.tie1 << " " << c.draw;
    EXPECT_EQ(p1->Item.size(), c.robbed ? 1u : 0u);
    EXPECT_EQ(p2->Item.empty(), c.robbed);
    // Holds the number of the treasure taken, or 0 when there was none.
    EXPECT_EQ(Record().Side(1).RobbedItem, c.robbed ? 1 : 0);
  }
}

TEST_F(PartyBattleTest, SideWithoutSurvivorsNeverRobs) {
  TwoHeroes({50}, {30}, 0);
  p1->Item = {1};
  // Side 1's rob value falls below the 0 of the side without survivors.
  p1->MiracleBonus[BonusRob] = -50;
  const DrawProbe probe;
  Fight();
  // No round is fought, as side 2 has no living hero, and no robbery is tried either, although
  // side 2 has the higher rob value.
  EXPECT_EQ(probe.Count(), 0);
  EXPECT_EQ(p1->Item, (std::vector<uint32_t>{1}));
  EXPECT_EQ(Record().Side(2).RobbedItem, 0);
}

}  // namespace
