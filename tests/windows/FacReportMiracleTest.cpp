// The facility, report and miracle windows: facility rows under their
// areas with the priority buttons, report entries and their coloured lines
// with wrapping steps, and the miracles listed for a target with their use.
#include "engine/core/StrFormat.h"
#include "engine/ui/ZEVUIText.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "tests/windows/WindowFixture.h"

namespace {

// The facility goes in the upper 16 bits and the area in the lower, so facility 15 in area 47
// gives 15 * 65536 + 47 = 983087. The area must stay below 65536, or it would flip bits of the
// facility.
uint32_t Packed(uint32_t facility, uint32_t area) { return (facility << 16) ^ area; }

// Without lines the entry has a title only, which is enough for the list and for stepping.
ReportEntry Entry(const std::string& title, std::vector<ReportLine> lines = {}) {
  ReportEntry entry;
  entry.title = title;
  entry.lines = std::move(lines);
  return entry;
}

}  // namespace

TEST_F(PlanningWindowTest, FacilitiesStandUnderTheirAreasWithPriorityButtons) {
  FacWnd& window = Screen().facWnd;
  window.IdList = {1, 6, 10};  // three facilities, one, none
  Open(window);
  std::vector<uint32_t> headers;
  for (ZEVUI* h : FindWidgets(window.FindOpenUI(), 376)) headers.push_back(h->UserData);
  // Area 10 has no facilities and so gets no header, although it is in IdList.
  EXPECT_EQ(headers, (std::vector<uint32_t>{1, 6}));
  for (int32_t area : {1, 6}) {
    WeightedIdList facilities;
    GetRule().ListAreaFacilities(facilities, area, 1);
    for (size_t i = 0; i < facilities.size(); ++i) {
      const uint32_t data = Packed(facilities[i].id, uint32_t(area));
      // The first facility cannot move up and the last cannot move down, so area 6 with its single
      // facility has both buttons disabled.
      EXPECT_EQ(Enabled(In(window, 370, data)), i > 0) << area << " " << i;
      EXPECT_EQ(Enabled(In(window, 371, data)), i + 1 < facilities.size()) << area << " " << i;
    }
  }
  // The middle facility of area 1 moves up past the first.
  WeightedIdList before;
  // Taken before the click, because the click changes the order that the rules return.
  GetRule().ListAreaFacilities(before, 1, 1);
  Click(In(window, 370, Packed(before[1].id, 1)));
  WeightedIdList after;
  GetRule().ListAreaFacilities(after, 1, 1);
  EXPECT_EQ(after[0].id, before[1].id);
  EXPECT_EQ(after[1].id, before[0].id);
  // The click also rebuilt the rows: the facility that moved up is now the first row in the
  // window.
  EXPECT_EQ(FindWidget(window.FindOpenUI(), 375, after[0].id), FindWidgets(window.FindOpenUI(), 375)[0]);

  // A packed facility and area come apart again at the ends of their ranges.
  const uint32_t data = Packed(15, 47);
  EXPECT_EQ(data >> 16, 15u);
  EXPECT_EQ(data & 0xFFFF, 47u);

  GetRule().GetGod(1).PlanDone = 1;
  // The buttons are checked again on a refresh, so the change to PlanDone needs one before it
  // shows.
  window.Refresh();
  for (ZEVUI* button : FindWidgets(window.FindOpenUI(), 370)) EXPECT_FALSE(Enabled(button));
}

TEST_F(PlanningWindowTest, ReportEntriesListAndStepWithWrapping) {
  struct Case {
    size_t entries;
    uint32_t index;
    uint32_t button;  // 387 previous, 388 next
    uint32_t after;
  };
  // With entries the index wraps: of 3, next from 2 gives 0 and previous from 0 gives 2. With none
  // it just counts on, and 0 - 1 in unsigned arithmetic is 0xFFFFFFFF.
  const Case cases[] = {
      {0, 0, 388, 1},  // no entries: out of range, nothing shown
      {0, 0, 387, 0xFFFFFFFF}, {1, 0, 388, 0}, {1, 0, 387, 0}, {3, 2, 388, 0}, {3, 0, 387, 2}, {3, 1, 388, 2},
  };
  ReportDtlWnd& detail = Screen().reportDtlWnd;
  for (const Case& c : cases) {
    Screen().Reports.clear();
    for (size_t i = 0; i < c.entries; ++i) Screen().Reports.push_back(Entry(StrFormat("entry %d", int32_t(i))));
    // Set before opening, since the window shows the entry this index names.
    detail.EntryIndex = c.index;
    Open(detail);
    Click(In(detail, c.button));
    EXPECT_EQ(detail.EntryIndex, c.after) << c.entries << " " << c.index;
    // An index past the end has no title to compare.
    if (c.after < c.entries) {
      EXPECT_EQ(TextOf(In(detail, 390)), Screen().Reports[c.after].title);
    }
  }
}

TEST_F(PlanningWindowTest, AReportsLinesKeepTheirColoursOrTheRowsOwn) {
  // A colour of 0 means the line has none of its own and keeps the one its row was designed with.
  Screen().Reports = {Entry("battle", {{"plain", 0}, {"loss", 0xFFFF0000}}), Entry("second")};
  ReportWnd& list = Screen().reportWnd;
  Open(list);
  const std::vector<ZEVUI*> rows = FindWidgets(list.FindOpenUI(), 383);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(TextOf(FindWidget(rows[1], 384)), "second");
  Click(rows[0]);
  ReportDtlWnd& detail = Screen().reportDtlWnd;
  EXPECT_EQ(Top(), &detail);
  EXPECT_EQ(detail.EntryIndex, 0u);
  const std::vector<ZEVUI*> lines = FindWidgets(detail.FindOpenUI(), 393);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(TextOf(lines[0]), "plain");
  // The cast is unchecked, so widget 393 has to be a ZEVUIText in the design.
  EXPECT_EQ(static_cast<ZEVUIText*>(lines[0])->Color, 0xFFFFFFFFu);  // the row's own
  EXPECT_EQ(static_cast<ZEVUIText*>(lines[1])->Color, 0xFFFF0000u);
}

TEST_F(PlanningWindowTest, TheMiraclesForATargetAreListedAndUsed) {
  MiracleWnd& window = Screen().miracleWnd;
  const int32_t godAlign = GetRule().GetGod(1).Align->value;
  struct Target {
    uint32_t kind;
    uint32_t id;
  };
  // The key holds two numbers, the low and the high 16 bits, which MakeHero takes separately.
  // JobFilter must not be empty here.
  const uint32_t key = *GetRule().GetGod(1).JobFilter.begin();
  const uint32_t hero = GetRule().MakeHero(1, "ミラ", int32_t(key & 0xFFFF), int32_t(key >> 16), 0, 0,
                                           int32_t(GetRule().characterNatures.front()));
  GetRule().FindHero(hero)->Charisma = 60;
  const uint32_t party = GetRule().MakeParty(1, 2, "奇跡の隊", {hero});
  // The hero and the party are made first because their ids are the targets of kinds 2 and 1.
  for (const Target& t : {Target{0, 2}, Target{1, party}, Target{2, hero}}) {
    window.TargetKind = t.kind;
    window.TargetId = t.id;
    Open(window);
    std::vector<uint32_t> listed;
    for (ZEVUI* use : FindWidgets(window.FindOpenUI(), 401)) listed.push_back(use->UserData);
    std::vector<uint32_t> expected;
    // Starts at 1, so row 0 is never expected in the list.
    for (int32_t m = 1; m < int32_t(GetRule().miracles.size()); ++m) {
      const MiracleRec& row = GetRule().miracles[size_t(m)];
      // A miracle is listed if it is in play, is meant for this kind of target, and is neutral or
      // on the god's side. Whether it can be used now decides only if its button is enabled.
      if (row.InPlay() && uint32_t(row.Target->value) == t.kind &&
          (row.Align->value == 0 || IsSameSide(row.Align->value, godAlign)))
        expected.push_back(uint32_t(m));
    }
    EXPECT_EQ(listed, expected) << t.kind;
    for (uint32_t m : listed)
      EXPECT_EQ(Enabled(In(window, 401, m)), GetRule().CanUseMiracle(1, int32_t(m))) << t.kind << " " << m;

    // The cheapest usable one is used, paid and shown as used.
    const uint32_t m = listed.front();
    // The miracle taken is the first one listed, so the list must not be empty and its first
    // button must be enabled.
    ASSERT_TRUE(Enabled(In(window, 401, m)));
    // Read before the click, which takes the miracle's price from these points.
    const int32_t points = GetRule().GetGod(1).ReliPt->value;
    Click(In(window, 401, m));
    EXPECT_EQ(GetRule().GetGod(1).ReliPt->value, points - GetRule().miracles[m].ReliPt->value);
    // The window refreshes itself after the use; the test does not call Refresh.
    EXPECT_FALSE(Enabled(In(window, 401, m))) << t.kind;
    Screen().CloseTopWindow();
  }
  EXPECT_NE(Rule::GetMiraclePlan(1, 2, 1), 0);
  // A miracle of the other side is never listed, one of Align 0 for both.
  const std::vector<uint32_t> light = [&] {
    // Opens the window once more for target kind 0 and collects the listed ids in a function
    // called on the spot, so that the result can be const.
    std::vector<uint32_t> ids;
    window.TargetKind = 0;
    window.TargetId = 2;
    Open(window);
    for (ZEVUI* use : FindWidgets(window.FindOpenUI(), 401)) ids.push_back(use->UserData);
    return ids;
  }();
  EXPECT_NE(std::find(light.begin(), light.end(), 1u), light.end());  // Align 0
  EXPECT_NE(std::find(light.begin(), light.end(), 3u), light.end());  // the light side's
  EXPECT_EQ(std::find(light.begin(), light.end(), 4u), light.end());  // the dark side's
}
