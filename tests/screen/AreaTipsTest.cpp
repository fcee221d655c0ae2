// The area tips, seen from either god, on the small world with echoing
// texts: areas 1 (side 1, holy to god 1), 2 (neutral) and 3 (side 2).
#include "game/screen/AreaTips.h"

#include <functional>

#include "tests/screen/TextTestSupport.h"

namespace {

class AreaTipsTest : public TextTest {
 protected:
  void SetUp() override {
    world.Set("FACILITY", 2, "Color", 1);
    world.Set("FACILITY", 2, "Effect", "{6,3,0}");
    world.Array("SCE_AREA_FACILITY")[1 * 16 + 2] = 50;
    world.Array("SCE_AREA_FACILITY")[3 * 16 + 2] = -50;
    world.SetArea(1, "Item", 1);
    world.SetArea(1, "MonsterID", 2);
  }
};

TEST_F(AreaTipsTest, TheAreaTipSeenFromEitherGod) {
  Make();
  const struct {
    int32_t god, area;
    const char* expected;
  } cases[] = {
      // Facilities by the god's priority, the monster last.
      {1, 1,
       "光の都\nT287\n<332>[T23][+60][RACE1][GROUND1][ITEM1][+500][+10][+50][-1][+30][+2][+0]"
       "\nT287\nFACILITY1：T23\nFACILITY2：T23\nT287\nMONSTER2"},
      // Alignment -60 as the god of side 2 sees it; no treasure.
      {2, 3,
       "AREA3\nT287\n<332>[T24][+60][RACE1][GROUND1][T43][+500][+15][+50][+2][+30][+0][+2]"
       "\nT287\nFACILITY1：T24\nFACILITY2：T24"},
      {1, 2, "AREA2\nT287\n<332>[T22][+0][RACE1][GROUND1][T43][+500][+10][+50][+2][+0][+0][+0]\nT287"},
  };
  for (const auto& c : cases) {
    AreaTip(*rule, tip, c.god, c.area);
    EXPECT_EQ(Tip(), c.expected) << c.god << " " << c.area;
  }
  tip = "before";
  AreaTip(*rule, tip, 1, 4);  // not in play
  EXPECT_EQ(tip, "before");
}

TEST_F(AreaTipsTest, TheDetailTipsExplainEachValue) {
  Make();
  const struct {
    std::function<void()> build;
    const char* expected;
  } cases[] = {
      {[&] { AreaAlignTip(*rule, tip, 1, 1); },
       "<333>[T23][+60]\nT287\n<334>[+0]\nFACILITY2：+3\nT287\n<335>[+12][+12][+12][+100]"},
      // The rival's area: its facility with the opposite sign, no bonuses.
      {[&] { AreaAlignTip(*rule, tip, 1, 3); },
       "<333>[T24][-60]\nT287\n<334>[+0]\nFACILITY2：-3\nT287\n<335>[+0][+0][+0][+30]"},
      {[&] { AreaAlignTip(*rule, tip, 2, 3); },
       "<333>[T24][+60]\nT287\n<334>[+0]\nFACILITY2：+3\nT287\n<335>[+12][+12][+12][+100]"},
      {[&] { AreaScaleTip(*rule, tip, 1); },
       "<336>[+500][+10]\nT287\n<337>[+50]\nT287\n<338>[+10][+0][-5]\nFACILITY1：+5"},
      {[&] { AreaSecureTip(*rule, tip, 3); }, "<339>[+50][+2]\nT287\n<340>[+15]\nT287\n<341>[+2][+0][+0]"},
      {[&] { AreaReliTip(*rule, tip, 1); }, "<200>[+30]\nT287\n<342>[+50][+60][+100][T23][+100]"},
      {[&] { AreaPowerTip(*rule, tip, 1, 1); }, "<343>[GOD1][+2]\n<343>[GOD2][+0]\nT287\nFACILITY1（光の都）：+2"},
      {[&] { AreaPowerTip(*rule, tip, 2, 1); }, "<343>[GOD1][+2]\n<343>[GOD2][+0]\nT287\nFACILITY1（光の都）：-2"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].build();
    EXPECT_EQ(Tip(), cases[i].expected) << i;
  }
}

TEST_F(AreaTipsTest, WithoutFacilityPowerThePowerTipHasOnlyTheGodsLines) {
  Make(kOptionNoFacilityPower);
  AreaPowerTip(*rule, tip, 1, 1);
  EXPECT_EQ(Tip(), "<343>[GOD1][+0]\n<343>[GOD2][+0]");
}

}  // namespace
