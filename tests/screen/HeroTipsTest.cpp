// The hero tips: the full tip, the bonus tips with their nature lines and
// the two list tips, on the small world with echoing texts.
#include "game/screen/HeroTips.h"
#include "tests/screen/TextTestSupport.h"

namespace {

// Gives two heroes to the tip builders and compares the text they write. SetUp fills the records
// before Make: hero 10000 has three natures, two skills and a party, hero 10001 none of these. A
// test passes a hero to a builder, which writes into the shared tip string, and the test then
// compares that string.
class HeroTipsTest : public TextTest {
 protected:
  void SetUp() override {
    world.Set("NATURE", 3, "Color", 1);
    world.Set("NATURE", 3, "Effect", "{17,0,19,5,0}");  // service 0, no mission, adventure 5
    HeroData hero = RuleWorld::Hero(10000, 80);
    hero.Nature[2] = 1;
    hero.Nature[3] = 1;
    hero.Skill[2] = 30;
    world.AddHero(hero);
    HeroData bare = RuleWorld::Hero(10001, 80);
    bare.Nature.assign(HeroData::kNatureCount, 0);
    bare.Skill.assign(HeroData::kSkillCount, 0);
    world.AddHero(bare);
    world.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
    Make();
  }
};

TEST_F(HeroTipsTest, TheFullTipListsValuesNaturesAndSkillsInOrder) {
  HeroTip(*rule, tip, &Hero(10000));
  EXPECT_EQ(Tip(),
            "勇者\nT287\n<324>[RACE1][JOB1][+20][T25][+1][+0][T37][+50][+10][+10]"
            "[+10][+0][+5][+0][+0][+0][+5][+0][一行]"
            "\nT287\nNATURE1\nNATURE2\nNATURE3\nT287\nSKILL2：30\nSKILL1：10");
}

TEST_F(HeroTipsTest, AHeroWithoutNaturesSkillsOrPartyHasEmptySections) {
  HeroTip(*rule, tip, &Hero(10001));
  EXPECT_EQ(Tip(),
            "勇者\nT287\n<324>[RACE1][JOB1][+20][T25][+1][+0][T37][+50][+10][+10]"
            "[+0][+0][+0][+0][+0][+0][+0][+0][T45]\nT287\nT287");
}

// The skill line comes from SkillList, since this hero's Skill values are still 0: entry {200, 5}
// has no name in the tables, so T43 stands in for it and the value 5 stays.
TEST_F(HeroTipsTest, ValuesFromOutsideTheirTablesShowNone) {
  HeroData& hero = Hero(10001);
  hero.Race = 99;
  hero.Job = -1;
  hero.Gender = 7;
  hero.Quest = 100000;
  hero.Nature.resize(3);  // a short vector from a broken record
  hero.SkillList = {{200, 5}};
  HeroTip(*rule, tip, &hero);
  EXPECT_EQ(Tip(),
            "勇者\nT287\n<324>[T43][T43][+20][T43][+1][+0][T43][+50][+10][+10]"
            "[+0][+0][+0][+0][+0][+0][+0][+0][T45]\nT287\nT287\nT43：5");
}

// A nature gets a line when one of its values for the group is not 0, and the header holds the
// sums: 10 from NATURE1 and 5 from NATURE3 give [+10][+0][+5].
TEST_F(HeroTipsTest, BonusTipsShowTheNaturesThatGiveTheirCommands) {
  const struct {
    void (*build)(Rule&, std::string&, const HeroData*);
    const char* expected;
  } cases[] = {
      {HeroQuestBonusTip, "<381>[+10][+0][+5]\nT287\nNATURE1（10／0／0）\nNATURE3（0／0／5）"},
      {HeroBattleBonusTip, "<382>[+0][+0][+0]\nT287"},
      {HeroMoraleHealBonusTip, "<383>[+5][+0]\nT287\nNATURE2（5／0）"},
  };
  for (const auto& c : cases) {
    c.build(*rule, tip, &Hero(10000));
    EXPECT_EQ(Tip(), c.expected);
  }
}

TEST_F(HeroTipsTest, ListTipsHaveOneLineBreakFewerThanItems) {
  HeroNatureListTip(*rule, tip, &Hero(10000));
  EXPECT_EQ(Tip(), "NATURE1\nNATURE2\nNATURE3");
  HeroSkillListTip(*rule, tip, &Hero(10000));
  EXPECT_EQ(Tip(), "SKILL2：30\nSKILL1：10");
  // An empty list still replaces the tip, unlike a null hero, which leaves the old text.
  HeroNatureListTip(*rule, tip, &Hero(10001));
  EXPECT_EQ(tip, "");
}

TEST_F(HeroTipsTest, NoHeroLeavesTheTip) {
  for (auto build :
       {HeroTip, HeroQuestBonusTip, HeroBattleBonusTip, HeroMoraleHealBonusTip, HeroNatureListTip, HeroSkillListTip}) {
    // The tip is not reset between builders, so a change by one of them fails from its turn on.
    build(*rule, tip, nullptr);
    EXPECT_EQ(tip, "before");
  }
}

}  // namespace
