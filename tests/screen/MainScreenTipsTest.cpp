// What the main screen's widgets show in the tool tip, by widget ID, on
// the small world with echoing texts.
#include "engine/core/StrFormat.h"
#include "game/screen/AreaTips.h"
#include "game/screen/MainScreenTips.h"
#include "tests/screen/TextTestSupport.h"

namespace {

class MainScreenTipsTest : public TextTest {
 protected:
  void SetUp() override {
    world.AddHero(RuleWorld::Hero(10000, 80));
    world.AddHero(RuleWorld::Hero(20000, -80));
    world.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
    world.AddHero(RuleWorld::Hero(10001, 80));
    world.AddParty(RuleWorld::Party(30001, 80, 1, {10001}));
    world.AddParty(RuleWorld::Party(40000, -80, 1, {20000}));
    world.SetWorld("Power", 20);
    world.SetWorld("Turn", 3);
    // A neutral facility in area 2 and a stray one in area 4, not in play.
    world.Array("SCE_AREA_FACILITY")[2 * 16 + 1] = 10;
    world.Array("SCE_AREA_FACILITY")[4 * 16 + 1] = 80;
    for (int m : {4, 5}) {
      world.Set("MIRACLE", m, "Color", 1);
      world.Set("MIRACLE", m, "Level", 3);
    }
    world.Set("MIRACLE", 4, "Align", -50);
    world.Set("MIRACLE", 5, "Align", 50);
  }
  std::string Hover(uint32_t id, uint32_t data = 0, int32_t god = 1, const std::string& warning = "") {
    tip = "before";
    MainScreenTip(*rule, tip, god, id, data, warning);
    return Tip();
  }
};

TEST_F(MainScreenTipsTest, EachWidgetsTip) {
  Make();
  Party(30001).Member = {10099};  // its hero is gone
  const GodRec& g2 = rule->gods[2];
  const struct {
    uint32_t id, data;
    std::string expected;
  } cases[] = {
      {16, 1, "T344\nT287\n一行（T37）\n・<345>[勇者][+1][RACE1][JOB1]\n一行（T37）"},
      {17, 1, "T344\nT287\n一行（T37）\n・<345>[勇者][+1][RACE1][JOB1]"},
      {117, 0, "T288"},
      {125, 0, "T296"},
      {99, 0, "<192>[+3]\nT287\n<314>[+40][+37]"},
      // The own side's facility first; the rival's and the neutral one
      // negated; nothing from area 4, which is not in play.
      {126, 0,
       "<193>[+20]\nT287\n<315>[+0]\nT287\nFACILITY1（光の都）：+2\nFACILITY1（AREA2）：-2\nFACILITY1（AREA3）：-2"},
      {101, 0,
       StrFormat("<321>[GOD1][+20]\nT287\n<322>[%+d][%+d]\nT287\n<323>[+10]", rule->GetPartyPtMax(1),
                 rule->GetPartyPtGain(1))},
      {110, 0, StrFormat("<319>[GOD2][+500]\nT287\n<320>[%+d][%+d]", g2.Income, g2.Upkeep)},
      // Level headings only where the god has miracles of that level.
      {106, 0,
       StrFormat("<316>[GOD1][+10]\nT287\n<317>[%+d]\nT287\n<318>[+1]\n・MIRACLE1\n・MIRACLE2\n・MIRACLE3"
                 "\n<318>[+3]\n・MIRACLE5",
                 rule->GetPartyPtMax(1))},
      {20, 0, "before"},  // no warning
      {97, 0, "before"},  // no tip
  };
  for (const auto& c : cases) EXPECT_EQ(Hover(c.id, c.data), c.expected) << c.id;
  EXPECT_EQ(Hover(20, 0, 1, "a\nb"), "a\nb");
  std::string area;
  AreaTip(*rule, area, 1, 3);
  EXPECT_EQ(Hover(14, 3), EchoTexts::Clean(area));
}

TEST_F(MainScreenTipsTest, ThePowerIsSeenFromTheLocalGodsAlignment) {
  world.Set("GOD", 2, "Align", 0);  // a god on no side sees no power
  Make();
  EXPECT_EQ(Hover(126, 0, 2).substr(0, 12), "<193>[+0]\nT2");
  Make(kOptionNoFacilityPower);
  EXPECT_EQ(Hover(126), "<193>[+20]\nT287\n<315>[+0]\nT287") << "without facility power the tip ends there";
}

}  // namespace
