// The area list and the area detail: what they show of the rules, what a
// row click opens with or without Ctrl and Alt (or Shift), and the detail's
// buttons as the rules' checks allow them.
#include "engine/core/StrFormat.h"
#include "engine/ui/ZEVUIBox.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "game/screen/ListSortKeys.h"
#include "tests/windows/WindowFixture.h"

namespace {

std::string Format(int32_t textNo, const std::string& s, int32_t d) {
  return StrFormat(ResourceText(textNo).c_str(), s, d);
}
std::string Format(int32_t textNo, const std::string& s) { return StrFormat(ResourceText(textNo).c_str(), s); }

// The top of a gauge bar written as (4, 4, 10, 20) at the full value, by
// the share of it that is filled.
int32_t BarTop(int64_t share, int64_t of) { return int32_t(20 - 16 * share / of); }

}  // namespace

TEST_F(PlanningWindowTest, TheAreaListShowsEveryAreaInPlayAndBrowsesInItsOrder) {
  AreaWnd& areas = Screen().areaWnd;
  areas.IdList = {0};  // row 0 is not in play: no row, but it stays in the browse list
  GetRule().ListValidAreas(areas.IdList);
  Open(areas);
  std::vector<AreaRec*> shown;
  GetRule().AreasFromIds(shown, areas.IdList);
  SortAreaList(areas.SortPopup, shown, LocalGod());
  std::vector<int32_t> shownIds;
  for (const AreaRec* area : shown) shownIds.push_back(area->ID->value);
  std::erase_if(shown, [](const AreaRec* area) { return !area->InPlay(); });

  const std::vector<ZEVUI*> rows = FindWidgets(areas.FindOpenUI(), 150);
  ASSERT_EQ(rows.size(), shown.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const AreaRec& area = *shown[i];
    EXPECT_EQ(rows[i]->UserData, uint32_t(area.ID->value));
    ZEVUI* name = FindWidget(rows[i], 151);
    ZEVUI* column = FindWidget(rows[i], 152);
    EXPECT_EQ(TextOf(name), *area.Name);
    std::string expected;
    AreaSubListText(GetRule(), areas.ColumnPopup, expected, area.ID->value);
    EXPECT_EQ(TextOf(column), expected);
    // The row's texts let the pointer through to the row.
    EXPECT_FALSE(name->Has(kUIHitTest));
    EXPECT_FALSE(column->Has(kUIHitTest));
    const ZEVUI* bar = FindWidget(rows[i]->GetParent(), 149);
    const int32_t align = area.Align->value;
    EXPECT_EQ(bar->top, GetAlignSide(align) == 0 ? 4 : BarTop(std::abs(align), 100)) << area.ID->value;
  }

  Click(rows[5]);
  EXPECT_EQ(Top(), &Screen().areaDtlWnd);
  EXPECT_EQ(Screen().areaDtlWnd.BrowseList, shownIds);
  EXPECT_EQ(Screen().areaDtlWnd.AreaId, int32_t(rows[5]->UserData));
  EXPECT_EQ(Screen().SelectedArea, rows[5]->UserData);
  EXPECT_EQ(TakeSounds(), std::vector<uint32_t>{1});
}

TEST_F(PlanningWindowTest, AnAreaRowOpensTheDetailAndWithAKeyTheNewPartyOrTheMiracles) {
  struct Case {
    int32_t area;
    bool ctrl, alt, shift;
    int32_t partyPt;
    uint32_t top;  // the model of the window on top
  };
  const Case cases[] = {
      {2, false, false, false, 20, 32}, {2, true, false, false, 20, 49},  // Ctrl: a new party in the area
      {2, true, false, false, 0, 32},                                     // no points for a party: the detail only
      {47, true, false, false, 20, 32},                                   // the rival's area
      {2, false, true, false, 20, 61},                                    // Alt: the miracles for the area
      {2, false, false, true, 20, 61},                                    // Shift stands for Alt
      {47, true, true, false, 20, 32},  // Ctrl wins over Alt even when it opens nothing
  };
  for (const Case& c : cases) {
    Screen().CloseAllWindows();
    GetRule().GetGod(LocalGod()).PartyPt->value = c.partyPt;
    AreaWnd& areas = Screen().areaWnd;
    areas.IdList = {2, 47};
    Open(areas);
    ClickHolding(In(areas, 150, uint32_t(c.area)), c.ctrl, c.alt, c.shift);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->ModelNo(), c.top) << c.area << c.ctrl << c.alt << c.shift << c.partyPt;
    EXPECT_EQ(Screen().SelectedArea, uint32_t(c.area));
    if (c.top == 61) {
      EXPECT_EQ(Screen().miracleWnd.TargetKind, MiracleWnd::kTargetArea);
      EXPECT_EQ(Screen().miracleWnd.TargetId, uint32_t(c.area));
    }
    if (c.top == 49) {
      EXPECT_EQ(Screen().partyOrgWnd.Mode, 0u);
    }
  }
}

TEST_F(PlanningWindowTest, TheAreaDetailShowsTheAreaAsTheLocalGodSeesIt) {
  struct Case {
    int32_t god;
    int32_t area;
  };
  for (const Case& c : {Case{1, 1}, Case{1, 47}, Case{1, 24}, Case{2, 1}, Case{2, 47}}) {
    if (LocalGod() != c.god) StartGame(c.god);
    AreaDtlWnd& detail = Screen().areaDtlWnd;
    detail.AreaId = c.area;
    Open(detail);
    const AreaRec& area = GetRule().areas[size_t(c.area)];
    const int32_t align = area.Align->value;
    const int32_t seen = c.god == 1 ? align : -align;
    EXPECT_EQ(TextOf(In(detail, 160)), Format(194, ResourceText(22 + GetAlignSide(align)), seen)) << c.area;
    EXPECT_EQ(TextOf(In(detail, 158)), *area.Name);
    EXPECT_EQ(Screen().SelectedArea, uint32_t(c.area));
  }
}

TEST_F(PlanningWindowTest, TheAreaDetailShowsTreasureMonsterAndFacilities) {
  // The start of the turn may have found or raised some: set them.
  AreaRec& area = GetRule().areas[25];
  area.Item->value = 5;
  area.MonsterID->value = 12;
  area.MonsterHP->value = GetRule().monsters[12].MaxHP->value / 2;
  GetRule().areas[1].Item->value = 0;
  GetRule().areas[1].MonsterID->value = 0;
  AreaDtlWnd& detail = Screen().areaDtlWnd;
  detail.AreaId = 25;
  Open(detail);
  EXPECT_EQ(TextOf(In(detail, 163)), Format(197, *GetRule().treasures[5].Name));
  EXPECT_EQ(TextOf(In(detail, 175)), *GetRule().monsters[12].Name);
  EXPECT_EQ(In(detail, 173)->top, BarTop(area.MonsterHP->value, GetRule().monsters[12].MaxHP->value));

  detail.AreaId = 1;  // neither, and three facilities
  detail.Refresh();
  EXPECT_EQ(TextOf(In(detail, 163)), Format(197, ResourceText(43)));
  EXPECT_EQ(TextOf(In(detail, 175)), ResourceText(43));
  EXPECT_EQ(In(detail, 173)->top, In(detail, 173)->bottom);  // 0 of 100
  Frame();
  WeightedIdList facilities;
  GetRule().ListAreaFacilities(facilities, 1, 1);
  const std::vector<ZEVUI*> names = FindWidgets(detail.FindOpenUI(), 183);
  ASSERT_EQ(names.size(), facilities.size());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i]->UserData, facilities[i].id);
    EXPECT_EQ(TextOf(names[i]), *GetRule().facilities[facilities[i].id].Name);
  }
}

TEST_F(PlanningWindowTest, TheAreaDetailsButtonsFollowTheChecksAndOpenTheirWindows) {
  AreaDtlWnd& detail = Screen().areaDtlWnd;
  const int32_t god = LocalGod();
  for (int32_t a : {1, 10, 47}) {
    detail.AreaId = a;
    Open(detail);
    EXPECT_EQ(Enabled(In(detail, 177)), GetRule().CanMakeParty(god, a)) << a;
    EXPECT_TRUE(Enabled(In(detail, 178)));
    EXPECT_EQ(Enabled(In(detail, 179)), GetRule().CanSetFacilityPri(god, a)) << a;
  }

  detail.AreaId = 1;
  detail.Refresh();
  Click(In(detail, 179));
  EXPECT_EQ(Top(), &Screen().facWnd);
  EXPECT_EQ(Screen().facWnd.IdList, std::vector<int32_t>{1});
  Screen().CloseTopWindow();
  Click(In(detail, 178));
  EXPECT_EQ(Top(), &Screen().miracleWnd);
  EXPECT_EQ(Screen().miracleWnd.TargetKind, MiracleWnd::kTargetArea);
  EXPECT_EQ(Screen().miracleWnd.TargetId, 1u);
  Screen().CloseTopWindow();
  Click(In(detail, 177));
  EXPECT_EQ(Top(), &Screen().partyOrgWnd);
  Screen().CloseTopWindow();

  GetRule().GetGod(god).PlanDone = 1;
  detail.Refresh();
  for (uint32_t button : {177u, 178u, 179u}) EXPECT_FALSE(Enabled(In(detail, button))) << button;
}
