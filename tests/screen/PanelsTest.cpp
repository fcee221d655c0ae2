// The map's colours by display mode and marks, the chips' labels, markers
// and icons, the status and power panels and the party warning, over the
// small rule world on a map of three areas.

#include "engine/core/StrFormat.h"
#include "engine/ui/ZEVUIBox.h"
#include "engine/ui/ZEVUIDesignText.h"
#include "engine/ui/ZEVUILabel.h"
#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"
#include "game/screen/OutlinedText.h"
#include "game/screen/ScreenText.h"
#include "platform/common/GfxTypes.h"
#include "tests/screen/ScreenFixture.h"
#include "tests/support/RuleWorld.h"

namespace {

// These tests lay the small rule world over a drawn map of three areas, start a game on it and
// read back the widgets' texts, colours and edges. Edits through the world member must come before
// Start, which loads them. Once the game runs, a test changes the live records through rule() or
// the screen's own fields, then calls UpdateMapColor or UpdatePartyWarning, and the expectations
// hold for the state after that call.
class PanelsTest : public ScreenTest {
 protected:
  void SetUp() override {
    WriteSourceMap({"............", ".1111222233.", ".1111222233.", ".1111222233.", ".1111222233.", "............"});
    BuildManagers();
  }
  // Loads the world as it stands now, so later edits to it do not reach this game. The side given
  // is the god from whose view the panels are filled.
  void Start(int32_t localSide = 1) {
    world.Load();
    GameSettings settings;
    settings.localSide = localSide;
    StartGame(settings);
  }
  // A widget that is not found yields a text no panel shows, so the comparison fails instead of
  // the test crashing. The cast is unchecked: pass text widgets only.
  std::string TextOf(ZEVUI* widget) { return widget ? static_cast<ZEVUIText*>(widget)->Text : "<none>"; }

  RuleWorld world;
};

TEST_F(PanelsTest, ChipColoursByDisplayModeAndMarks) {
  // Area 1 keeps the largest scale, so 250 comes out at half (255 / 2 = 127 = 0x7F), while 50
  // falls below the floor and is lifted to 25 percent (63 = 0x3F). Secure 0 meets the same floor
  // in mode 4.
  world.SetArea(2, "Scale", 250);
  world.SetArea(3, "Scale", 50);
  world.SetArea(3, "Secure", 0);
  Start();
  const struct {
    uint32_t mode;
    // Marks are bits: 1 highlights, 2 dims, 3 sets both. They are listed from area 1, while
    // AreaFlags is indexed by the area's ID, hence the a - 1 below.
    uint32_t flags[3];
    uint32_t colors[3];
  } cases[] = {
      // Side: the god's colour at |Align| / 2 + 25 percent; neutral 50 %.
      {0, {0, 0, 0}, {0xFF8C8C00, 0xFF404040, 0xFF46008C}},
      {1, {0, 0, 0}, {1, 1, 1}},                             // the race's colour
      {2, {0, 0, 0}, {1, 1, 1}},                             // the ground's
      {3, {0, 0, 0}, {0xFF00FF00, 0xFF007F00, 0xFF003F00}},  // share of the largest scale, at least 25 %
      {4, {0, 0, 0}, {0xFFFF0000, 0xFFFF0000, 0xFF3F0000}},
      {0, {1, 2, 3}, {0xFF00FF00, 0xFF404040, 0xFF00FF00}},  // highlight wins over dim
  };
  for (const auto& c : cases) {
    screen->DisplayMode = c.mode;
    for (uint32_t a = 1; a <= 3; ++a) screen->AreaFlags[a] = c.flags[a - 1];
    screen->UpdateMapColor();
    for (uint32_t a = 1; a <= 3; ++a) EXPECT_EQ(PictColor(*Chip(a)), c.colors[a - 1]) << c.mode << " area " << a;
  }
}

// As a percentage, 45000000 x 100 is 4500000000, more than 32 bits hold. Half of the largest scale
// must still come out as 0x7F, and scale 0 as the floor 0x3F.
TEST_F(PanelsTest, ScaleSharesAreTakenInSixtyFourBits) {
  world.SetArea(1, "Scale", 90000000);
  world.SetArea(2, "Scale", 45000000);
  world.SetArea(3, "Scale", 0);
  Start();
  screen->DisplayMode = 3;
  screen->UpdateMapColor();
  EXPECT_EQ(PictColor(*Chip(2)), 0xFF007F00u);
  EXPECT_EQ(PictColor(*Chip(3)), 0xFF003F00u);
  // With no scale above 0 the largest is 0 too, so a share cannot be had by dividing by it. The
  // chips must then fall back to the floor.
  for (int a = 1; a <= 3; ++a) rule().areas[a].Scale->value = 0;
  screen->UpdateMapColor();
  EXPECT_EQ(PictColor(*Chip(1)), 0xFF003F00u) << "every scale 0: all at 25 %";
}

// Both parties stand in area 2 on god 1's side, so its light depends on the two of them together.
// The monster in area 3 and the treasure in area 2 are each checked against an area that has none.
TEST_F(PanelsTest, LabelsMarkersAndIcons) {
  world.AddHero(RuleWorld::Hero(10000, 80));
  world.AddHero(RuleWorld::Hero(10001, 80));
  world.AddParty(RuleWorld::Party(30000, 80, 2, {10000}));
  world.AddParty(RuleWorld::Party(30001, 80, 2, {10001}));
  world.SetArea(3, "MonsterID", 1);
  world.SetArea(2, "Item", 1);
  Start();
  // The holy areas 1 and 3 carry a heading line above the name; area 2 has its name alone.
  EXPECT_EQ(TextOf(Chip(1)->FindChild(15)), FormatText(190, ScreenText(23)) + "\n光の都") << "god 1's holy area";
  EXPECT_EQ(TextOf(Chip(2)->FindChild(15)), "AREA2");
  EXPECT_EQ(TextOf(Chip(3)->FindChild(15)), FormatText(190, ScreenText(24)) + "\nAREA3");
  ZEVUI& light = *Chip(2)->FindChild(16);
  EXPECT_TRUE(light.Has(kUIVisible | kUIHitTest));
  EXPECT_EQ(light.UserData, 2u);
  EXPECT_EQ(PictColor(light), 0xFFFFFF00u);
  EXPECT_FALSE(Chip(2)->FindChild(17)->Has(kUIVisible));
  EXPECT_FALSE(Chip(2)->FindChild(17)->Has(kUIHitTest));
  rule().FindParty(30000)->Moved = 1;
  screen->UpdateMapColor();
  EXPECT_EQ(PictColor(light), 0xFFFFFF00u) << "one party of the side has not moved";
  rule().FindParty(30001)->Moved = 1;
  screen->UpdateMapColor();
  // Each lit channel drops from 255 to 255 x 75 / 100 = 191 = 0xBF.
  EXPECT_EQ(PictColor(light), 0xFFBFBF00u) << "all moved: 75 %";
  EXPECT_TRUE(Chip(3)->FindChild(18)->Has(kUIVisible));
  EXPECT_FALSE(Chip(2)->FindChild(18)->Has(kUIVisible));
  EXPECT_TRUE(Chip(2)->FindChild(19)->Has(kUIVisible));
  EXPECT_FALSE(Chip(1)->FindChild(19)->Has(kUIVisible));
}

// A name must read on the lightest chip: it is one text, laid out once,
// that the font draws over a dark outline of its own.
TEST_F(PanelsTest, ChipLabelsDrawOverADarkOutline) {
  Start();
  ZEVUI& label = *Chip(2)->FindChild(15);
  label.Draw(0, 0);
  // Clearing the record between the label's Draw and DrawLayers leaves just the calls made when
  // the layers are drawn. Exactly one text call among them shows that the outline is a flag of
  // that call and not further copies of the text.
  device->ClearCalls();
  graphic->DrawLayers();
  const auto draws = device->CallsOf("Text");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].text, "AREA2");
  EXPECT_EQ(draws[0].color, 0xFFFFFFFFu);
  EXPECT_EQ(draws[0].flags, ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignText>(label.DesignNo).Style | plat::kDtOutline);
  EXPECT_EQ(draws[0].outlineColor, OutlinedText::kOutlineColor);
}

// God 2 is the local one here, so the group under 100 shows god 2's values and the group under 107
// those of god 1.
TEST_F(PanelsTest, TheStatusPanelShowsBothGods) {
  world.SetGod(2, "ReliPt", 321);
  world.SetWorld("Turn", 7);
  Start(2);
  EXPECT_EQ(TextOf(Find({23, 97, 98, 99})), "7");
  EXPECT_EQ(TextOf(Find({26, 131, 134})), ScreenText(136)) << "the display mode's name from the start";
  // Halfway to white is taken per channel and truncated: for god 2, 0x80 gives (128 + 255) / 2 =
  // 191 = 0xBF, and 0 gives 127 = 0x7F.
  const struct {
    std::initializer_list<uint32_t> label;
    uint32_t value;
    uint32_t color;
    const char* text;
  } cases[] = {
      // Labels in the god's colour halfway to white (god 2 0xFF8000FF, god 1 0xFFFFFF00).
      {{23, 97, 100, 101}, 102, 0xFFBF7FFF, "20"},  {{23, 97, 100, 103}, 104, 0xFFBF7FFF, "321"},
      {{23, 97, 100, 105}, 106, 0xFFBF7FFF, "10"},  {{23, 97, 107, 108}, 109, 0xFFFFFF7F, "20"},
      {{23, 97, 107, 110}, 111, 0xFFFFFF7F, "500"},
  };
  for (const auto& c : cases) {
    ZEVUI* label = Find(c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(static_cast<ZEVUILabel*>(label)->Color, c.color);
    EXPECT_EQ(TextOf(label->FindChild(c.value)), c.text);
  }
  // One corner has alpha 0xA0 and the other three alpha 0 in the same colour, so the box fades out
  // without changing its hue. The own box is lit at the first corner, the rival's at the second.
  const auto& own = static_cast<ZEVUIBox&>(*Find({23, 97, 114})).Colors.colors;
  const auto& rival = static_cast<ZEVUIBox&>(*Find({23, 97, 115})).Colors.colors;
  EXPECT_EQ(std::vector<uint32_t>(own, own + 4), (std::vector<uint32_t>{0xA08000FF, 0x8000FF, 0x8000FF, 0x8000FF}));
  EXPECT_EQ(std::vector<uint32_t>(rival, rival + 4), (std::vector<uint32_t>{0xFFFF00, 0xA0FFFF00, 0xFFFF00, 0xFFFF00}));
}

TEST_F(PanelsTest, ThePowerBarsGrowFromTheMiddle) {
  const struct {
    int32_t power, localSide;
    const char* label;
    // Both bars start at 68 and have 30 to grow. Power 40 moves bar 2's right edge by 30 x 40 % =
    // 12 to 80; power 100 moves bar 1's left edge to 68 - 30 = 38.
    int32_t bar1Left, bar2Right;
    // The bright edge has 50 + |power| / 2 percent alpha and the faint edge an eighth of that: at
    // 40, 255 x 70 % = 178 = 0xB2 and 178 / 8 = 22 = 0x16. A bar keeps its god's colour whichever
    // side is looking.
    uint32_t bar1Colors[4], bar2Colors[4];
  } cases[] = {
      {0,
       1,
       "+0",
       68,
       68,
       {0x7FFFFF00, 0x0FFFFF00, 0x7FFFFF00, 0x0FFFFF00},
       {0x0F8000FF, 0x7F8000FF, 0x0F8000FF, 0x7F8000FF}},
      // Seen by god 2: -40 favours it. Half the gauge (64 / 2 - 2) x 40 %.
      {-40,
       2,
       "+40",
       68,
       80,
       {0x7FFFFF00, 0x0FFFFF00, 0x7FFFFF00, 0x0FFFFF00},
       {0x168000FF, 0xB28000FF, 0x168000FF, 0xB28000FF}},
      {100,
       1,
       "+100",
       38,
       68,
       {0xFFFFFF00, 0x1FFFFF00, 0xFFFFFF00, 0x1FFFFF00},
       {0x0F8000FF, 0x7F8000FF, 0x0F8000FF, 0x7F8000FF}},
  };
  for (const auto& c : cases) {
    world.SetWorld("Power", c.power);
    Start(c.localSide);
    auto& bar1 = static_cast<ZEVUIBox&>(*Find({25, 128}));
    auto& bar2 = static_cast<ZEVUIBox&>(*Find({25, 129}));
    EXPECT_EQ(TextOf(Find({25, 127})), c.label);
    EXPECT_EQ(bar1.left, c.bar1Left) << c.power;
    EXPECT_EQ(bar2.right, c.bar2Right) << c.power;
    EXPECT_EQ(std::vector<uint32_t>(bar1.Colors.colors, bar1.Colors.colors + 4),
              std::vector<uint32_t>(c.bar1Colors, c.bar1Colors + 4));
    EXPECT_EQ(std::vector<uint32_t>(bar2.Colors.colors, bar2.Colors.colors + 4),
              std::vector<uint32_t>(c.bar2Colors, c.bar2Colors + 4));
    // Ending the game lets the next case load its own power and side.
    StopGame();
  }
}

TEST_F(PanelsTest, TheWarningListsRivalPartiesWithTreasuresThatFire) {
  world.AddHero(RuleWorld::Hero(20000, -80));
  PartyData rival = RuleWorld::Party(40000, -80, 3, {20000});
  rival.Name = "魔軍";
  rival.Item = {1, 2};  // treasure 2 fires in the holy area
  world.AddParty(rival);
  Start();
  screen->UpdatePartyWarning();
  EXPECT_EQ(screen->WarningText, FormatText(389, "魔軍", "ITEM2"));
  EXPECT_TRUE(ui->FindUI(20)->Has(kUIVisible));
  // Treasure 1 does not fire there, so the same call must also empty the text and hide the widget
  // again.
  rule().FindParty(40000)->Item = {1};
  screen->UpdatePartyWarning();
  EXPECT_EQ(screen->WarningText, "");
  EXPECT_FALSE(ui->FindUI(20)->Has(kUIVisible));
}

}  // namespace
