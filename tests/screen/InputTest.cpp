// The main screen's input over the small world: clicks on chips, markers,
// the command bar and the mode buttons with the modifier keys, the keys,
// the window stack, the message window, scrolling and the end of the turn.
#include <functional>

#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIText.h"
#include "game/screen/ScreenText.h"
#include "platform/common/Keyboard.h"
#include "platform/common/WindowMessages.h"
#include "tests/screen/ScreenFixture.h"
#include "tests/support/RuleWorld.h"

namespace {

// Sends events straight to the main screen and checks the window stack, sounds, flags and
// positions that follow. SetUp draws a source map of three areas side by side, puts one own party
// in area 1 and three rival parties in area 2, loads the records and then starts the game, which
// gives the tests their screen. Most tests find a widget with Chip or Find, pass it to Event and
// read the result from the screen's own fields. Modifier keys are state outside the screen, so
// they have to be set before the event and released after it.
class InputTest : public ScreenTest {
 protected:
  void SetUp() override {
    // Digits are area numbers and dots belong to no area. The grid is 12 by 6 cells; the chip
    // geometry test relies on these exact positions.
    WriteSourceMap({"............", ".1111222233.", ".1111222233.", ".1111222233.", ".1111222233.", "............"});
    BuildManagers();
    world.SetWorld("Phase", 2);
    world.AddHero(RuleWorld::Hero(10000, 80));
    world.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
    // Three parties of the other side share area 2, so its marker stands for several parties while
    // the one in area 1 stands for a single party.
    for (uint32_t i = 0; i < 3; ++i) {
      world.AddHero(RuleWorld::Hero(20000 + i, -80));
      world.AddParty(RuleWorld::Party(40000 + i, -80, 2, {20000 + i}));
    }
    world.Load();
    StartGame();
  }
  // A test may end with a key still held, as the window stack test does with Ctrl; without this
  // the key would stay down for the next test.
  void TearDown() override { plat::SetHeadlessModifiers({}); }
  // Calls the handler directly, without hit testing or a pointer, so the widget need not lie under
  // the cursor.
  void Event(ZEVUI* widget, int32_t code, int32_t p1 = 0) { screen->OnUIEvent(widget, code, p1, 0); }
  std::vector<BaseWnd*> Stack() const { return screen->WindowStack; }

  RuleWorld world;
};

TEST_F(InputTest, ClicksKeysAndCharactersOpenTheirWindows) {
  Interface& s = *screen;
  // Child 16 of a chip is the marker of the local side's parties and child 17 that of the rival's.
  ZEVUI* marker1 = Chip(1)->FindChild(16);
  ZEVUI* marker2 = Chip(2)->FindChild(17);
  const struct {
    const char* what;
    // A function, so that the widget is looked up on the case's own turn and not while the table
    // is built.
    std::function<ZEVUI*()> widget;
    int32_t code, p1;
    // The flags are Ctrl, Alt and Shift, in this order.
    plat::HeldModifiers held;
    std::vector<BaseWnd*> stack;
    // How many sounds the event itself adds: 1 for the left clicks here, 0 for keys and the right
    // click.
    size_t sounds;
    // Looks at the state of the opened window; null where the stack says enough.
    std::function<bool()> check;
  } cases[] = {
      {"chip",
       [&] { return Chip(1); },
       kUIEvLClick,
       0,
       {},
       {&s.areaDtlWnd},
       1,
       [&] {
         // The window gets the clicked area and also the whole list of areas to browse through,
         // not just the one clicked.
         return s.areaDtlWnd.AreaId == 1 && s.areaDtlWnd.BrowseList == std::vector<int32_t>{1, 2, 3};
       }},
      {"ctrl chip, a party may form",
       [&] { return Chip(1); },
       kUIEvLClick,
       0,
       {true, false, false},
       {&s.areaDtlWnd, &s.partyOrgWnd},
       1,
       [&] { return s.SelectedArea == 1; }},
      // Ctrl where no party may form: only the detail; Alt is not read.
      {"ctrl chip, none may form",
       [&] { return Chip(3); },
       kUIEvLClick,
       0,
       {true, true, false},
       {&s.areaDtlWnd},
       1,
       nullptr},
      {"alt chip",
       [&] { return Chip(3); },
       kUIEvLClick,
       0,
       {false, true, false},
       {&s.areaDtlWnd, &s.miracleWnd},
       1,
       [&] { return s.miracleWnd.TargetKind == MiracleWnd::kTargetArea && s.miracleWnd.TargetId == 3; }},
      {"shift chip, as alt",
       [&] { return Chip(2); },
       kUIEvLClick,
       0,
       {false, false, true},
       {&s.areaDtlWnd, &s.miracleWnd},
       1,
       [&] { return s.miracleWnd.TargetId == 2; }},
      {"marker of three rival parties",
       [&] { return marker2; },
       kUIEvLClick,
       0,
       {},
       {&s.partyWnd},
       1,
       [&] {
         // A marker of several parties opens the list filled with their IDs; a marker of one party
         // skips the list and opens its detail window.
         return s.partyWnd.Rival == 1 && s.partyWnd.IdList == std::vector<uint32_t>{40000, 40001, 40002};
       }},
      {"marker of one party",
       [&] { return marker1; },
       kUIEvLClick,
       0,
       {},
       {&s.partyDtlWnd},
       1,
       [&] { return s.partyDtlWnd.PartyId == 30000 && s.partyDtlWnd.BrowseList == std::vector<uint32_t>{30000}; }},
      {"ctrl marker: its move list",
       [&] { return marker1; },
       kUIEvLClick,
       0,
       {true, false, false},
       {&s.partyDtlWnd},
       1,
       [&] { return s.partyDtlWnd.Popup != nullptr && ui->FindUI(27) != nullptr; }},
      {"alt marker: miracles on the party",
       [&] { return marker1; },
       kUIEvLClick,
       0,
       {false, true, false},
       {&s.partyDtlWnd, &s.miracleWnd},
       1,
       [&] { return s.miracleWnd.TargetKind == MiracleWnd::kTargetParty && s.miracleWnd.TargetId == 30000; }},
      {"area list",
       [&] {
         // The path runs from the command bar 24 through its child 116 to the button. Buttons 117
         // to 124 open the windows; digit 1 below opens the same window as button 117, and digit 8
         // the same as 124.
         return Find({24, 116, 117});
       },
       kUIEvLClick,
       0,
       {},
       {&s.areaWnd},
       1,
       [&] {
         return s.areaWnd.IdList == std::vector<int32_t>{1, 2, 3};
       }},
      {"own parties",
       [&] {
         return Find({24, 116, 118});
       },
       kUIEvLClick,
       0,
       {},
       {&s.partyWnd},
       1,
       [&] { return s.partyWnd.Rival == 0 && s.partyWnd.IdList == std::vector<uint32_t>{30000}; }},
      {"own heroes",
       [&] {
         return Find({24, 116, 119});
       },
       kUIEvLClick,
       0,
       {},
       {&s.heroWnd},
       1,
       [&] { return s.heroWnd.Rival == 0 && s.heroWnd.IdList == std::vector<uint32_t>{10000}; }},
      {"facilities",
       [&] {
         return Find({24, 116, 120});
       },
       kUIEvLClick,
       0,
       {},
       {&s.facWnd},
       1,
       nullptr},
      {"reports",
       [&] {
         return Find({24, 116, 121});
       },
       kUIEvLClick,
       0,
       {},
       {&s.reportWnd},
       1,
       nullptr},
      {"rival parties",
       [&] {
         return Find({24, 116, 122});
       },
       kUIEvLClick,
       0,
       {},
       {&s.partyWnd},
       1,
       [&] { return s.partyWnd.Rival == 1 && s.partyWnd.IdList.size() == 3; }},
      {"rival heroes",
       [&] {
         return Find({24, 116, 123});
       },
       kUIEvLClick,
       0,
       {},
       {&s.heroWnd},
       1,
       [&] { return s.heroWnd.Rival == 1 && s.heroWnd.IdList.size() == 3; }},
      {"system menu",
       [&] {
         return Find({24, 116, 124});
       },
       kUIEvLClick,
       0,
       {},
       {&s.sysMenuWnd},
       1,
       nullptr},
      {"hero making", [&] { return Chip(1); }, kUIEvChar, '0', {}, {&s.heroMakWnd}, 0, nullptr},
      {"digit 1", [&] { return Chip(1); }, kUIEvChar, '1', {}, {&s.areaWnd}, 0, nullptr},
      {"digit 8", [&] { return Chip(1); }, kUIEvChar, '8', {}, {&s.sysMenuWnd}, 0, nullptr},
      {"digit 9", [&] { return Chip(1); }, kUIEvChar, '9', {}, {&s.reportWnd}, 0, nullptr},
      {"a letter", [&] { return Chip(1); }, kUIEvChar, 'a', {}, {&s.reportWnd}, 0, nullptr},
      {"escape", [&] { return Chip(1); }, kUIEvKeyDown, int32_t(plat::kKeyEscape), {}, {}, 0, nullptr},
      {"right click", [&] { return Chip(1); }, kUIEvRClick, 0, {}, {}, 0, nullptr},
  };
  for (const auto& c : cases) {
    // Characters that open nothing leave the window that is open.
    if (c.code == kUIEvChar && (c.p1 == '9' || c.p1 == 'a')) screen->OpenWindow(screen->reportWnd);
    plat::SetHeadlessModifiers(c.held);
    // Counted after the window above is opened, so that only sounds of the event enter the
    // difference.
    const size_t sounds = Sounds().size();
    Event(c.widget(), c.code, c.p1);
    EXPECT_EQ(Stack(), c.stack) << c.what;
    EXPECT_EQ(Sounds().size() - sounds, c.sounds) << c.what;
    if (c.check) {
      // Has to run before the windows are closed, because closing them resets state it reads, such
      // as the popup of the party detail.
      EXPECT_TRUE(c.check()) << c.what;
    }
    plat::SetHeadlessModifiers({});
    // Empties the stack, so that the next case's expected stack holds nothing left over from this
    // one.
    screen->CloseAllWindows();
  }
}

TEST_F(InputTest, AMarkedChipIgnoresTheClick) {
  // A flag on the area stops the click before a window opens or the click sound plays.
  screen->AreaFlags[2] = 2;
  Event(Chip(2), kUIEvLClick);
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(InputTest, TheModeButtonsWrapAround) {
  // Button 132 steps back and 133 steps forward through modes 0 to 4, so 0 goes back to 4 and 4
  // goes on to 0.
  const struct { uint32_t button, from, to; } cases[] = {{132, 0, 4}, {132, 3, 2}, {133, 4, 0}, {133, 1, 2}};
  for (const auto& c : cases) {
    screen->DisplayMode = c.from;
    Event(Find({26, 131, c.button}), kUIEvLClick);
    EXPECT_EQ(screen->DisplayMode, c.to);
    // The label follows the mode: text 136 belongs to mode 0 and text 140 to mode 4.
    EXPECT_EQ(static_cast<ZEVUIText*>(Find({26, 131, 134}))->Text, ScreenText(136 + int64_t(c.to)));
  }
}

TEST_F(InputTest, TheEndTurnButtonCommitsTheLocalPlan) {
  ZEVUI* endTurn = Find({24, 116, 125});
  // An open window shows that ending the turn also clears the stack.
  screen->OpenWindow(screen->areaWnd);
  Event(endTurn, kUIEvLClick);
  EXPECT_TRUE(Stack().empty());
  // Both plans are done when the event returns; no frame runs in between.
  EXPECT_EQ(rule().GetGod(1).PlanDone, 1);
  EXPECT_EQ(rule().GetGod(2).PlanDone, 1) << "the computer planned the other god";
  EXPECT_TRUE(endTurn->Has(kUIDisabled));
  screen->SetTurnEnded(false);
  EXPECT_FALSE(endTurn->Has(kUIDisabled));
}

TEST_F(InputTest, TheStackReopensWhatLiesBelow) {
  Interface& s = *screen;
  s.OpenWindow(s.areaWnd);
  s.OpenWindow(s.heroWnd);
  // The same window may stand in the stack twice, but opening the one already on top adds no
  // entry.
  s.OpenWindow(s.areaWnd);
  EXPECT_EQ(Stack(), (std::vector<BaseWnd*>{&s.areaWnd, &s.heroWnd, &s.areaWnd}));
  EXPECT_EQ(ui->FindUI(HeroWnd::kModel), nullptr) << "only the top is open";
  s.OpenWindow(s.areaWnd);
  EXPECT_EQ(Stack().size(), 3u) << "the top again only refreshes";
  s.CloseTopWindow();
  EXPECT_NE(ui->FindUI(HeroWnd::kModel), nullptr);
  EXPECT_EQ(ui->FindUI(AreaWnd::kModel), nullptr);
  s.CloseTopWindow();
  EXPECT_NE(ui->FindUI(AreaWnd::kModel), nullptr);
  s.CloseTopWindow();
  // The stack of three is empty after the third close; this fourth call must leave it so.
  s.CloseTopWindow();
  EXPECT_TRUE(Stack().empty());
  // Closing all closes the windows' popups too.
  Event(Chip(1)->FindChild(16), kUIEvLClick);
  plat::SetHeadlessModifiers({true, false, false});
  Event(Chip(1)->FindChild(16), kUIEvLClick);
  ASSERT_NE(ui->FindUI(27), nullptr);
  s.CloseAllWindows();
  EXPECT_EQ(ui->FindUI(27), nullptr);
  EXPECT_EQ(s.partyDtlWnd.Popup, nullptr);
  // The flags are joined with OR, so the result is 0 only when none of the three areas keeps a
  // mark.
  EXPECT_EQ(s.AreaFlags[1] | s.AreaFlags[2] | s.AreaFlags[3], 0u) << "the move list's marks go with it";
}

TEST_F(InputTest, TheMessageWindowKeepsTheLatest40Lines) {
  auto& list = static_cast<ZEVUIList&>(*ui->FindUI(Interface::kMessages));
  // Collects the visible texts from top to bottom, leaving out children with another ID and closed
  // rows that are still among the children.
  const auto rows = [&] {
    std::vector<std::string> texts;
    for (ZEVUI* row : list.GetChildren())
      if (row->ID == Interface::kMessageRow && !row->Has(kUIClosed))
        texts.push_back(static_cast<ZEVUIText*>(row)->Text);
    return texts;
  };
  const std::string prefix = FormatText(181, 1);
  screen->ShowNotice("%s%d%n");  // shown as it stands
  EXPECT_EQ(rows(), std::vector<std::string>{prefix + "%s%d%n"});
  for (int i = 1; i <= 40; ++i) screen->ShowNotice("line " + std::to_string(i));
  const std::vector<std::string> shown = rows();
  ASSERT_EQ(shown.size(), 40u);
  EXPECT_EQ(shown.front(), prefix + "line 1");
  EXPECT_EQ(shown.back(), prefix + "line 40");
  EXPECT_EQ(list.ScrollPos, list.GetLastPos()) << "the newest line is in view";
  // A long line is cut to 255 bytes, never inside a character.
  std::string wide;
  // The character takes two bytes in code page 932, so the notice has 1 + 300 bytes. The cut keeps
  // "a" and 127 whole characters, 1 + 254 = 255 bytes; the prefix does not count toward the limit.
  for (int i = 0; i < 150; ++i) wide += "表";
  screen->ShowNotice("a" + wide);
  EXPECT_EQ(rows().back(), prefix + "a" + wide.substr(0, 254));
  ui->CloseUI(&list);
  screen->ShowNotice("nowhere");  // no message window: nothing
  // 1 + 40 + 1 notices were shown; the one without a message window is not counted.
  EXPECT_EQ(screen->NoticeCount, 42u);
}

TEST_F(InputTest, TheMapScrollsAtTheEdgesAndStaysOverTheWindow) {
  ZEVUI& map = *ui->FindUI(Interface::kMapPanel);
  const int32_t w = window->GetWidth(), h = window->GetHeight();
  const auto at = [&] { return std::make_pair(map.left, map.top); };
  map.MoveTo(-100, -100);
  // The bottom left corner touches two edges at once. A step is 8 pixels and the map moves against
  // the pointer: left goes from -100 to -92 and top from -100 to -108.
  Window().SetCursor(1, h - 1);
  screen->EdgeScroll();
  EXPECT_EQ(at(), std::make_pair(-92, -108));
  Window().SetCursor(w - 1, 1);
  screen->EdgeScroll();
  EXPECT_EQ(at(), std::make_pair(-100, -100));
  Window().SetCursor(-5, h + 10);  // outside the window: no scrolling
  screen->EdgeScroll();
  EXPECT_EQ(at(), std::make_pair(-100, -100));
  Window().SetCursor(1, 1, false);  // no pointer: the middle counts
  screen->EdgeScroll();
  EXPECT_EQ(at(), std::make_pair(-100, -100));
  map.MoveTo(5, 5);
  screen->ClampMapView();
  EXPECT_EQ(at(), std::make_pair(0, 0));
  // The far limit is the window size minus the map size, where the map's right and bottom edges
  // meet the window's.
  map.MoveTo(-5000, -5000);
  screen->ClampMapView();
  EXPECT_EQ(at(), std::make_pair(w - map.Width(), h - map.Height()));
  // Here the limit w - 400 lies above 0, so the two limits cross and the right and bottom one
  // wins.
  map.SetRect({0, 0, 400, 300});  // smaller than the window: right and bottom
  screen->ClampMapView();
  EXPECT_EQ(at(), std::make_pair(w - 400, h - 300));
  // Keys move it by 32.
  map.SetRect({-100, -100, -100 + 1024, -100 + 952});
  // The left key shows more of the left side, so the map itself moves right: -100 + 32 = -68.
  Event(Chip(1), kUIEvKeyDown, int32_t(plat::kKeyLeft));
  EXPECT_EQ(at(), std::make_pair(-68, -100));
  Event(Chip(1), kUIEvKeyDown, int32_t(plat::kKeyDown));
  EXPECT_EQ(at(), std::make_pair(-68, -132));
  // Centring on an area brings its label to the middle of the window.
  screen->CenterMapOnArea(2);
  ZEVUI& chip = *Chip(2);
  // A chip's position is relative to the panel, so the panel's own offset is added to get window
  // pixels.
  EXPECT_EQ(map.left + (chip.left + chip.right) / 2, w / 2);
  EXPECT_EQ(map.top + (chip.top + chip.bottom) / 2, h / 2);
  // With nothing focused the message window takes the focus.
  ui->SetFocus(nullptr);
  ui->CloseUI(ui->GetFocus());
  // Besides scrolling, this call gives the focus back, which keeps the keys reaching the screen.
  screen->EdgeScroll();
  EXPECT_EQ(ui->GetFocus(), ui->FindUI(Interface::kMessages));
}

TEST_F(InputTest, ChipsAreTheSourceMapAtTwiceItsSizeInTheMiddleOfThePanel) {
  ZEVUI& map = *ui->FindUI(Interface::kMapPanel);
  // The 12 by 6 source map is 24 by 12 at twice its size; half of that is taken off the panel's
  // middle to get its top left corner.
  const int32_t ox = map.Width() / 2 - 12, oy = map.Height() / 2 - 6;
  const struct {
    uint32_t area;
    ZEVRect source;
  } cases[] = {{1, {1, 1, 5, 5}}, {2, {5, 1, 9, 5}}, {3, {9, 1, 11, 5}}};
  for (const auto& c : cases) {
    ZEVUI& chip = *Chip(c.area);
    EXPECT_EQ((std::vector<int32_t>{chip.left, chip.top, chip.right, chip.bottom}),
              (std::vector<int32_t>{2 * c.source.left + ox, 2 * c.source.top + oy, 2 * c.source.right + ox,
                                    2 * c.source.bottom + oy}));
    // Pictures keep the source size and are numbered by area, from 45 in one set and from 94 in
    // the other: area 3 has 47 and 96.
    const ZEVRscPict& pict = rsc->GetPict(45 + c.area - 1);
    EXPECT_EQ(pict.Width, uint32_t(c.source.right - c.source.left));
    EXPECT_EQ(rsc->GetPict(94 + c.area - 1).Height, uint32_t(c.source.bottom - c.source.top));
    // The marks lie centred in the chip, hidden until the map is coloured.
    ZEVUI& icon = *chip.FindChild(18);
    // The two halves are rounded down separately; for widths 8 and 5 this gives 4 - 2 = 2, while
    // halving the difference would give 1.
    EXPECT_EQ(icon.left, chip.Width() / 2 - icon.Width() / 2);
    EXPECT_EQ(icon.top, chip.Height() / 2 - icon.Height() / 2);
  }
}

}  // namespace
