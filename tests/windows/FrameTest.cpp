// What every planning window shares: the stack opens and closes them, a
// right click closes the popup before the window, a list popup's choice
// stays with the window, browsing steps through the opener's list, and a
// refresh keeps where the player scrolled to.
#include <algorithm>

#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/rules/Rule.h"
#include "tests/windows/WindowFixture.h"

namespace {

constexpr uint32_t kListPopup = 27;
constexpr uint32_t kPopupRow = 28;

// The names of the area list's rows, top to bottom.
std::vector<std::string> RowNames(const AreaWnd& window) {
  std::vector<std::string> names;
  for (ZEVUI* name : FindWidgets(window.FindOpenUI(), 151)) names.push_back(TextOf(name));
  return names;
}

}  // namespace

TEST_F(PlanningWindowTest, EveryWindowOpensOnTopAtItsPlaceAndClosesAgain) {
  Interface& s = Screen();
  BaseWnd* windows[] = {&s.areaWnd,      &s.areaDtlWnd,  &s.heroWnd,     &s.heroMakWnd, &s.heroDtlWnd,
                        &s.partyWnd,     &s.partyDtlWnd, &s.partyOrgWnd, &s.facWnd,     &s.reportWnd,
                        &s.reportDtlWnd, &s.miracleWnd,  &s.sysMenuWnd};
  for (BaseWnd* window : windows) {
    ZEVUI* ui = Open(*window);
    ASSERT_NE(ui, nullptr) << window->ModelNo();
    EXPECT_EQ(ui->ID, window->ModelNo());
    EXPECT_EQ(ui->left, 0);
    EXPECT_EQ(ui->top, 52);
    EXPECT_EQ(Top(), window);
    // Fits the small window above the message window.
    EXPECT_LE(ui->right, 800) << window->ModelNo();
    EXPECT_LE(ui->bottom, 496) << window->ModelNo();
    s.CloseTopWindow();
    Frame();
    EXPECT_EQ(window->FindOpenUI(), nullptr);
  }
  EXPECT_TRUE(s.WindowStack.empty());
}

TEST_F(PlanningWindowTest, OpeningTheTopWindowAgainOnlyRefreshesIt) {
  ZEVUI* first = Open(Screen().areaWnd);
  ZEVUI* again = Open(Screen().areaWnd);
  EXPECT_EQ(first, again);
  EXPECT_EQ(Screen().WindowStack.size(), 1u);
}

TEST_F(PlanningWindowTest, ARightClickClosesThePopupFirstThenTheWindow) {
  AreaWnd& areas = Screen().areaWnd;
  areas.IdList = {1, 2, 3};
  Open(areas);
  Click(In(areas, 142));
  EXPECT_EQ(areas.Popup, &areas.SortPopup);
  EXPECT_NE(ZEVUIMng::GetInstance().FindUI(kListPopup), nullptr);
  EXPECT_EQ(TakeSounds(), std::vector<uint32_t>{1});

  RightClick(In(areas, 151));
  EXPECT_EQ(areas.Popup, nullptr);
  EXPECT_EQ(ZEVUIMng::GetInstance().FindUI(kListPopup), nullptr);
  EXPECT_EQ(Top(), &areas);
  RightClick(In(areas, 151));
  EXPECT_TRUE(Screen().WindowStack.empty());
  EXPECT_EQ(TakeSounds(), (std::vector<uint32_t>{4, 4}));
}

TEST_F(PlanningWindowTest, AChosenSortKeyStaysWithTheWindow) {
  AreaWnd& areas = Screen().areaWnd;
  GetRule().ListValidAreas(areas.IdList);
  Open(areas);
  const std::vector<std::string> before = RowNames(areas);
  Click(In(areas, 142));
  Click(FindWidget(ZEVUIMng::GetInstance().FindUI(kListPopup), kPopupRow, 5));  // by scale, largest first
  EXPECT_EQ(areas.SortPopup.Value, 5u);
  EXPECT_EQ(areas.Popup, nullptr);
  std::vector<int32_t> ids = areas.IdList;
  std::stable_sort(ids.begin(), ids.end(), [this](int32_t a, int32_t b) {
    return GetRule().areas[size_t(a)].Scale->value > GetRule().areas[size_t(b)].Scale->value;
  });
  std::vector<std::string> byScale;
  for (int32_t id : ids) byScale.push_back(*GetRule().areas[size_t(id)].Name);
  ASSERT_NE(byScale, before);
  EXPECT_EQ(RowNames(areas), byScale);

  Screen().CloseTopWindow();
  Frame();
  Open(areas);
  EXPECT_EQ(RowNames(areas), byScale);
  EXPECT_EQ(TakeSounds(), (std::vector<uint32_t>{1, 1}));
}

TEST_F(PlanningWindowTest, BrowsingStepsThroughTheOpenersListAndWrapsAround) {
  struct Case {
    std::vector<int32_t> list;
    int32_t shown;
    uint32_t button;  // 155 previous, 156 next
    int32_t after;
  };
  const Case cases[] = {
      {{}, 5, 156, 5},                           // an empty list: nothing
      {{2, 3}, 9, 156, 9},                       // the shown area not in the list: nothing
      {{2, 3, 4}, 2, 155, 4},                    // previous of the first is the last
      {{2, 3, 4}, 4, 156, 2},                    // next of the last is the first
      {{2, 3, 4}, 3, 156, 4}, {{7}, 7, 156, 7},  // a single area
  };
  AreaDtlWnd& detail = Screen().areaDtlWnd;
  for (const Case& c : cases) {
    detail.BrowseList = c.list;
    detail.AreaId = c.shown;
    Open(detail);
    Click(In(detail, c.button));
    EXPECT_EQ(detail.AreaId, c.after) << c.shown;
    // The detail shows the area it steps to and selects it on the map.
    EXPECT_EQ(Screen().SelectedArea, uint32_t(c.after));
    EXPECT_EQ(TextOf(In(detail, 158)), *GetRule().areas[size_t(c.after)].Name);
  }
}

TEST_F(PlanningWindowTest, ARefreshKeepsWhereTheListWasScrolledTo) {
  AreaWnd& areas = Screen().areaWnd;
  GetRule().ListValidAreas(areas.IdList);
  Open(areas);
  auto* list = dynamic_cast<ZEVUIList*>(In(areas, 147));
  ASSERT_NE(list, nullptr);
  list->ScrollPos = 20;
  list->Relayout();
  areas.Refresh();
  Frame();
  EXPECT_EQ(list->ScrollPos, 20);
  // Past the end the position is pulled back to the last one.
  list->ScrollPos = 1000;
  areas.Refresh();
  EXPECT_EQ(list->ScrollPos, list->GetLastPos());
}

TEST_F(PlanningWindowTest, AMissingListLeavesTheRefreshWithNothingToDo) {
  AreaWnd& areas = Screen().areaWnd;
  GetRule().ListValidAreas(areas.IdList);
  ZEVUI* ui = Open(areas);
  ZEVUIMng::GetInstance().CloseUI(FindWidget(ui, 147));
  Frame();
  areas.Refresh();
  EXPECT_EQ(FindWidget(ui, 150), nullptr);
}
