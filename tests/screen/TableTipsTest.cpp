// The tips of master table rows and the effect description they end with,
// on the small world with echoing texts.
#include <functional>

#include "game/screen/EffectDescription.h"
#include "game/screen/TableTips.h"
#include "tests/screen/TextTestSupport.h"

namespace {

class TableTipsTest : public TextTest {
 protected:
  void SetUp() override {
    world.Set("MONSTER", 1, "Skill", "{0,0,7,0,0,0,0,0,0,0,0,0,0,0,0,0}");
    for (int m : {7, 31}) world.Set("MONSTER", m, "Color", 1);
    world.Set("SKILL", 7, "Color", 1);
    for (int n : {3, 7}) world.Set("NATURE", n, "Color", 1);
    world.Set("RACE", 2, "RetAgeMin", 40);
    world.Set("RACE", 2, "RetAgeMax", 45);
    world.Set("APPELLATION", 2, "Color", 1);
    world.Set("APPELLATION", 2, "Nature", 5);  // a nature not in play
    std::vector<int32_t>& jobSkill = world.Array("JOB_SKILL");
    jobSkill[1 * 16 + 1] = 10;
    jobSkill[1 * 16 + 2] = 0;
    jobSkill[1 * 16 + 3] = 40;
    jobSkill[1 * 16 + 7] = 40;
    world.Array("GROUND_MONSTER")[1 * 32 + 31] = 5;
    Make();
  }

  // The description of a script put into treasure 1's effect.
  std::string Describe(std::vector<int32_t> script) {
    ZEVDBRecordNumberArray& effect = *rule->treasures[1].Effect;
    effect.assign(script.begin(), script.end());
    std::string out;
    EffectDescription(*rule, out, effect);
    return EchoTexts::Clean(out);
  }
};

TEST_F(TableTipsTest, EachRowTip) {
  const struct {
    std::function<void()> build;
    const char* expected;
  } cases[] = {
      // 0 hit points show the maximum twice.
      {[&] { MonsterTip(*rule, tip, 1, 0); }, "MONSTER1\nT287\n<325>[+1][+30][+30][+2][+5]\nT287\nSKILL2：7"},
      {[&] { MonsterTip(*rule, tip, 1, 12); }, "MONSTER1\nT287\n<325>[+1][+12][+30][+2][+5]\nT287\nSKILL2：7"},
      {[&] { ItemTip(*rule, tip, 2); }, "ITEM2\nT287\n<326>[T41]\nT287\n<355>[-200]"},
      {[&] { FacilityTip(*rule, tip, 1); }, "FACILITY1\nT287\n<351>[+2]\n<352>[+5]\n<354>[JOB1]"},
      {[&] { MiracleTip(*rule, tip, 2); }, "MIRACLE2\nT287\n<347>[+1][+10]\nT287\nT358\n<366>[+10]"},
      {[&] { RaceTip(*rule, tip, 1); }, "RACE1\nT287\n<348>[+100][+100][+45][+65]"},
      // Retirement between 40 and 45: 42, truncated.
      {[&] { RaceTip(*rule, tip, 2); }, "RACE2\nT287\n<348>[+100][+100][+45][+42]"},
      // Heaviest first; equal weights keep the skills' order; 0 is left out.
      {[&] { JobTip(*rule, tip, 1); }, "JOB1\nT287\nSKILL3：40\nSKILL7：40\nSKILL1：10"},
      {[&] { GroundTip(*rule, tip, 1); }, "GROUND1\nT287\nMONSTER1：60％\nMONSTER2：40％\nMONSTER31：5％"},
      {[&] { SkillTip(*rule, tip, 1); }, "SKILL1\nT287\nT387"},
      {[&] { SkillTip(*rule, tip, 3); }, "SKILL3\nT287\nT388"},
      {[&] { NatureTip(*rule, tip, 1); }, "NATURE1\nT287\n<363>[+10]"},
      {[&] { AppellationTip(*rule, tip, 1); }, "APPELLATION1\nT287\n<371>[NATURE2]\nT287\n<373>[+3]"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].build();
    EXPECT_EQ(Tip(), cases[i].expected) << i;
  }
}

TEST_F(TableTipsTest, RowsNotInPlayLeaveTheTip) {
  rule->treasures[2].Type->value = 7;
  ItemTip(*rule, tip, 2);
  EXPECT_EQ(Tip(), "ITEM2\nT287\n<326>[T43]\nT287\n<355>[-200]") << "a treasure type past the type names";
  const std::function<void()> calls[] = {
      [&] { MonsterTip(*rule, tip, 3, 0); },  [&] { ItemTip(*rule, tip, 9); },    [&] { FacilityTip(*rule, tip, 15); },
      [&] { MiracleTip(*rule, tip, 31); },    [&] { RaceTip(*rule, tip, -1); },   [&] { JobTip(*rule, tip, 16); },
      [&] { GroundTip(*rule, tip, 0); },      [&] { SkillTip(*rule, tip, 100); }, [&] { NatureTip(*rule, tip, 127); },
      [&] { AppellationTip(*rule, tip, 2); },  // its nature is not in play
  };
  for (size_t i = 0; i < std::size(calls); ++i) {
    tip = "before";
    calls[i]();
    EXPECT_EQ(tip, "before") << i;
  }
}

TEST_F(TableTipsTest, TheDescriptionFollowsItsOwnOrderNotTheScripts) {
  const struct {
    std::vector<int32_t> script;
    const char* expected;
  } cases[] = {
      {{0}, ""},
      {{6, 10, 1, 5, 0}, "\n<351>[+5]\n<356>[+10]"},
      {{17, 5, 17, 9, 0}, "\n<363>[+5]"},
      {{24, 3, 24, 0, 24, 7, 0}, "\n<371>[NATURE3]\n<371>[NATURE7]"},
      {{38, 2, 5, 38, 7, 1, 0}, "\n<379>[MONSTER2][+5]\n<379>[MONSTER7][+1]"},
      {{8, 9, 0}, "\nT358\nT359"},
      // Named rows: a job past the table shows none; lists keep rows in play.
      {{11, 99, 7, 1, 10, 2, 0}, "\n<357>[MONSTER1]\n<360>[T39]\n<361>[T43]"},
      {{4, 2, 4, 5, 25, 1, 25, 3, 39, 3, 4, 39, 9, 1, 0}, "\n<354>[JOB2]\n<372>[GROUND1]\n<380>[AREA3][+4]"},
      {{32, 20, 33, 1, 34, 2, 35, 3, 36, 4, 37, 5, 0},
       "\n<373>[+20]\n<374>[+1]\n<375>[+2]\n<376>[+3]\n<377>[+4]\n<378>[+5]"},
      {{16, 1, 18, 2, 19, 3, 20, 4, 21, 5, 26, 6, 22, 7, 23, 8, 2, 9, 3, 10, 0},
       "\n<352>[+9]\n<353>[+10]\n<362>[+1]\n<364>[+2]\n<365>[+3]\n<366>[+4]\n<367>[+5]\n<368>[+6]\n<369>[+7]"
       "\n<370>[+8]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(c.script), c.expected);
}

TEST_F(TableTipsTest, AMalformedScriptStopsTheDescriptionAndNamesTheRow) {
  // Command 1 lies before the unknown code 99, so its line stays; the
  // search for command 2 meets 99 and ends the description.
  EXPECT_EQ(Describe({1, 5, 99, 0}), "\n<351>[+5]");
  EXPECT_NE(engine.Log().find("userdb.ITEM.R1.Effect"), std::string::npos) << engine.Log();
  EXPECT_EQ(Describe({1, 5, 2}), "\n<351>[+5]") << "a command cut short";
}

}  // namespace
