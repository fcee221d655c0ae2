/*
 * Checks a one-hero party fighting the monster that holds area 2: the choice of skill, the order
 * and range of the rolls, rounds without attacks and the pay for slaying. SetUp changes the world,
 * loads the rule and then puts the monster into the area. The tests bring the random generator to
 * a known state, peek at the coming draws and derive the expected rolls from them, so a draw
 * added, dropped or moved in Fight shows up.
 */
#include <gtest/gtest.h>

#include "engine/core/ZEVRandom.h"
#include "game/rules/MonsterBattle.h"
#include "tests/rules/BattleTestSupport.h"
#include "tests/support/DrawProbe.h"

namespace {

// Monster 1 (MaxHP 30, Level 1, two attacks a round) holds the neutral area 2.
class MonsterBattleTest : public TurnTest {
 protected:
  void SetUp() override {
    world.SetConst("BattleRound", 2);
    // Indexed by skill number with entry 0 left at 0: skill 1 is 10 and skill 2 is 30.
    world.Set("MONSTER", 1, "Skill", "{0,10,30,0,0,0,0,0,0,0,0,0,0,0,0,0}");
    Load();
    // Points into the rule made by Load; loading again would leave it dangling.
    area = &rule->areas[2];
    area->MonsterID->value = 1;
    area->MonsterHP->value = 30;
  }
  PartyData& Party(std::initializer_list<int32_t> skills, int32_t hp = 100) {
    // Kept in the fixture so that a test can read HP and Exp after the fight; a further call
    // replaces it.
    hero = &AddHero(1, hp, skills);
    return AddParty(1, 2, {hero->ID});
  }
  const Report::TBtlMonster& Record() { return LastRecord<Report::TBtlMonster>(*rule); }

  AreaRec* area = nullptr;
  HeroData* hero = nullptr;
};

TEST_F(MonsterBattleTest, MonsterSlainInTheFirstExchangeEndsTheBattle) {
  // Skill 2 is chosen (margin 30 - 50 against 10 - 50); scaled to 3% the
  // monster's 30 becomes the least value 1.
  PartyData& party = Party({50, 50});
  area->MonsterHP->value = 1;
  ASSERT_TRUE(DrawProbe::Find([] { return ZEVRandom::Next() % 2 < ZEVRandom::Next() % 51; }));
  const std::vector<int32_t> d = DrawProbe::Peek(2);
  const DrawProbe probe;
  MonsterBattle(*rule).Fight(2, party.ID);
  // One exchange of two rolls, although two rounds of two attacks were possible: the death of the
  // monster ends everything.
  EXPECT_EQ(probe.Count(), 2);

  const Report::TBtlMonster& rec = Record();
  ASSERT_EQ(rec.Rounds.size(), 1u);
  ASSERT_EQ(rec.Rounds[0].Exchanges.size(), 1u);
  const BtlExchange& ex = rec.Rounds[0].Exchanges[0];
  EXPECT_EQ(ex.Result, BtlExchange::HeroWon);
  EXPECT_EQ(ex.Roll2, d[0] % 2);  // the monster rolls first
  // A skill value v rolls 0..v, hence the modulo v + 1: 50 gives % 51.
  EXPECT_EQ(ex.Roll1, d[1] % 51);
  EXPECT_EQ(ex.Fallen, 1);
  EXPECT_EQ(area->MonsterID->value, 0);
  EXPECT_EQ(rec.MonsterId, 1);
  EXPECT_EQ(rec.Annihilated, 0);
  EXPECT_EQ(rec.SlayExp, 2);    // 200% of level 1
  EXPECT_EQ(hero->Exp, 1 + 2);  // the win, then the slay share
  EXPECT_EQ(party.SlayCount[1], 1);
  EXPECT_EQ(party.BtlCount, 1);
}

TEST_F(MonsterBattleTest, ChoosesByFullSkillAndRollsWithScaledSkill) {
  // Margins 10 - 10 in skill 1 and 30 - 0 in skill 2: skill 2, rolled at
  // half HP as 15.
  PartyData& party = Party({10});
  area->MonsterHP->value = 15;
  // Any fixed seed will do, since the test compares the rolls with the draws and does not ask who
  // wins.
  ZEVRandom::Seed(1234);
  const std::vector<int32_t> d = DrawProbe::Peek(2);
  MonsterBattle(*rule).Fight(2, party.ID);
  const BtlExchange& ex = Record().Rounds[0].Exchanges[0];
  EXPECT_EQ(ex.SkillId, 2);
  EXPECT_EQ(ex.Roll2, d[0] % 16);
  EXPECT_EQ(ex.Roll1, d[1] % 2);  // no skill 2 of its own: its attack rolls 0..1
}

TEST_F(MonsterBattleTest, RoundsWithoutAttacks) {
  struct Case {
    int32_t atkCount;
    std::vector<int32_t> skill;
  } cases[] = {
      {0, {0, 10, 30}},  // no attacks
      {2, {0, 0, 0}},    // nothing to attack with
  };
  for (const Case& c : cases) {
    rule->monsters[1].AtkCount->value = c.atkCount;
    // The cast reaches the vector behind the bound field, so the whole list is replaced in the
    // loaded rule.
    static_cast<std::vector<int32_t>&>(*rule->monsters[1].Skill) = c.skill;
    PartyData& party = Party({50});
    const DrawProbe probe;
    MonsterBattle(*rule).Fight(2, party.ID);
    EXPECT_EQ(probe.Count(), 0);
    const Report::TBtlMonster& rec = Record();
    // Both rounds are recorded even though nothing happens in them, and the battle still counts
    // for the party.
    ASSERT_EQ(rec.Rounds.size(), 2u);
    EXPECT_TRUE(rec.Rounds[0].Exchanges.empty());
    EXPECT_EQ(party.BtlCount, 1);
    EXPECT_EQ(hero->HP, 100);
  }
}

TEST_F(MonsterBattleTest, ExhaustedPartyLosesTheRestOfTheAttacks) {
  rule->monsters[1].AtkCount->value = 3;
  PartyData& party = Party({50});
  ZEVRandom::Seed(99);
  const DrawProbe probe;
  MonsterBattle(*rule).Fight(2, party.ID);
  const Report::TBtlMonster& rec = Record();
  // The single hero takes one exchange a round, so the second and third attacks find no opponent.
  for (const BtlRound& round : rec.Rounds) EXPECT_LE(round.Exchanges.size(), 1u);
  // Two rolls for each round fought. The number of rounds is read from the record because the
  // fight may end early.
  EXPECT_EQ(probe.Count(), 2 * static_cast<int>(rec.Rounds.size()));
}

TEST_F(MonsterBattleTest, MonsterNotInPlayIsNoBattle) {
  area->MonsterID->value = 5;  // row 5 is out of play
  PartyData& party = Party({50});
  MonsterBattle(*rule).Fight(2, party.ID);
  EXPECT_EQ(CountRecords<Report::TBtlMonster>(*rule), 0u);
  // Unlike a battle of empty rounds, this one is not counted at all.
  EXPECT_EQ(party.BtlCount, 0);
}

}  // namespace
