// The party tips: the full tip, the field tips of the detail windows and
// the list tips, on the small world with echoing texts.
#include "game/screen/PartyTips.h"
#include "tests/screen/TextTestSupport.h"

namespace {

class PartyTipsTest : public TextTest {
 protected:
  void SetUp() override {
    world.SetConst("QuestTieVar", 30);
    world.Set("NATURE", 3, "Color", 1);
    world.Set("NATURE", 3, "Effect", "{16,-5,0}");
    world.Set("NATURE", 4, "Color", 1);
    world.Set("NATURE", 4, "Effect", "{16,5,0}");
    world.Set("ITEM", 1, "Effect", "{16,2,0}");
    HeroData leader = RuleWorld::Hero(10000, 80);
    leader.Nature[3] = 1;
    leader.Nature[4] = 1;
    leader.Quest = 2;
    leader.Skill[2] = 30;
    world.AddHero(leader);
    world.AddHero(RuleWorld::Hero(10001, 80));
    PartyData party = RuleWorld::Party(30000, 80, 1, {10000, 10001});
    party.Tie = 55;
    party.Item = {1, 2};
    party.Appellation[1] = 1;
    world.AddParty(party);
    world.AddParty(RuleWorld::Party(30001, 80, 2, {}));
    Make();
    Party(30000).Member.push_back(10099);  // a member that is gone
  }
};

TEST_F(PartyTipsTest, TheFullTipListsValuesMembersTreasuresSkillsAndAppellations) {
  PartyTip(*rule, tip, &Party(30000));
  EXPECT_EQ(Tip(),
            "一行\nT287\n<327>[光の都][T39][+55][+3][+3][+10][+0][+0][+0][+0][+0][+5][+0]"
            "\nT287\n<345>[勇者][+1][RACE1][JOB1]\n<345>[勇者][+1][RACE1][JOB1]"
            "\nT287\nITEM1\nITEM2\nT287\nSKILL2：30\nSKILL1：20\nT287\nAPPELLATION1");
}

TEST_F(PartyTipsTest, FieldTipsExplainTheirValues) {
  const struct {
    void (*build)(Rule&, std::string&, const PartyData*);
    const char* expected;
  } cases[] = {
      // Tie 55 times the rule constants (quest 30, force 20, initiative 50,
      // rob 30, heal 20) / 100, truncated.
      {PartyMoraleTip, "<217>[+55]\nT287\n<350>[+16][+16][+16][+11][+27][+16][+11]"},
      {PartyQuestKindTip, "<205>[T39]\nT287\n<331>[T39]"},
      // Natures and treasures with the charisma command, signed.
      {PartyMemberLimitTip,
       "<328>[+3][+3]\nT287\n<329>[+50]\nT287\nNATURE3：-5\nNATURE4：+5\nT287\nITEM1：+2\nT287\n<330>[+6]"},
      {PartyMemberListTip, "<345>[勇者][+1][RACE1][JOB1]\n<345>[勇者][+1][RACE1][JOB1]"},
      {PartyItemListTip, "ITEM1\nITEM2"},
      {PartySkillListTip, "SKILL2：30\nSKILL1：20"},
      {PartyAppellationListTip, "APPELLATION1"},
      {PartyNatureListTip, "NATURE1\nNATURE2\nNATURE3\nNATURE4"},  // 2 from the appellation
  };
  for (const auto& c : cases) {
    c.build(*rule, tip, &Party(30000));
    EXPECT_EQ(Tip(), c.expected);
  }
}

TEST_F(PartyTipsTest, TipsThatNeedTheLeaderLeaveTheTipWithoutOne) {
  Party(30000).Member.front() = 10099;
  for (auto build : {PartyQuestKindTip, PartyMemberLimitTip}) {
    build(*rule, tip, &Party(30000));
    EXPECT_EQ(tip, "before");
    build(*rule, tip, &Party(30001));  // no members at all
    EXPECT_EQ(tip, "before");
  }
  PartyMemberListTip(*rule, tip, &Party(30001));
  EXPECT_EQ(tip, "");
}

TEST_F(PartyTipsTest, ListTipsLeaveOutRowsNotInPlayWhereTheyCheck) {
  PartyData& party = Party(30000);
  party.AppellationIds = {1, 2};  // 2 is not in play
  party.NatureSet = {1, 99};      // 99 is not in play
  party.Item = {1, 3};            // treasure 3 is not in play but named
  PartyAppellationListTip(*rule, tip, &party);
  EXPECT_EQ(Tip(), "APPELLATION1");
  PartyNatureListTip(*rule, tip, &party);
  EXPECT_EQ(Tip(), "NATURE1");
  PartyItemListTip(*rule, tip, &party);
  EXPECT_EQ(Tip(), "ITEM1\nITEM3");
}

TEST_F(PartyTipsTest, NoPartyLeavesTheTip) {
  for (auto build : {PartyTip, PartyQuestBonusTip, PartyBattleBonusTip, PartyMoraleHealBonusTip, PartyQuestKindTip,
                     PartyMoraleTip, PartyMemberLimitTip, PartyMemberListTip, PartyItemListTip, PartySkillListTip,
                     PartyAppellationListTip, PartyNatureListTip}) {
    build(*rule, tip, nullptr);
    EXPECT_EQ(tip, "before");
  }
}

}  // namespace
