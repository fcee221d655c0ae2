#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIText.h"
#include "tests/ui/UIFixture.h"

namespace {

constexpr uint32_t kRowID = 22;

// A window at (100, 50) holding list 21 at (10, 10); the list's screen
// origin is (110, 60), its frame 5 pixels, its scroll bar 16 wide at the
// right (screen x 294 to 310) with buttons and thumb 16 high.
class UIListTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    const std::string row = "NUMBER GLayerNo = 3; STRING Text = \"row\"; NUMBER Color = 1;";
    const auto window = [](const std::string& name, int32_t listBottom) {
      return Model(name, "FRAME", 1, kFrameDes, {100, 50, 400, 350}, "NUMBER GLayerNo = 2;",
                   Model("L", "LIST", 21, kListDes, {10, 10, 210, listBottom}, "NUMBER GLayerNo = 2;"));
    };
    Build(window("Short", 90) + Model("Row20", "TEXT", kRowID, kTextDes, {0, 0, 150, 20}, row) +
          Model("Row10", "TEXT", kRowID, kTextDes, {0, 0, 150, 10}, row) +
          Model("Wide", "TEXT", kRowID, kTextDes, {0, 0, 300, 10}, row) + window("Tall", 210));
  }
  // Opens the window (model 1: list height 80, model 5: 200) with rows of
  // the row model, their texts and user data their index.
  ZEVUIList* Open(uint32_t windowModel, uint32_t rowModel, int rows) {
    ZEVUI* window = ui->OpenUI(windowModel);
    auto* list = dynamic_cast<ZEVUIList*>(window->FindChild(21));
    for (int i = 0; i < rows; ++i)
      dynamic_cast<ZEVUIText*>(list->Instantiate(rowModel, uint32_t(i)))->Text = std::to_string(i);
    list->Relayout();
    return list;
  }
  // Indices of the rows shown, and where the first of them stands.
  std::vector<uint32_t> Shown(const ZEVUIList* list, int32_t* firstTop = nullptr) const {
    std::vector<uint32_t> shown;
    for (const ZEVUI* row : list->GetChildren()) {
      if (row->ID != kRowID || row->Has(kUIClosed)) continue;
      EXPECT_EQ(row->Has(kUIVisible), row->Has(kUIHitTest));
      if (!row->Has(kUIVisible)) continue;
      if (shown.empty() && firstTop) *firstTop = row->top;
      shown.push_back(row->UserData);
    }
    return shown;
  }
  ZEVUI* Part(const ZEVUIList* list, uint32_t id) const { return list->GetChildren().at(0)->FindChild(id); }
  // Enabled: every part answers and the thumb shows; disabled: none
  // answers and the thumb is hidden.
  void ExpectScrollBar(const ZEVUIList* list, bool enabled) const {
    for (uint32_t id : {ZEVUIList::kSBarUpID, ZEVUIList::kSBarThumbID, ZEVUIList::kSBarDownID, ZEVUIList::kSBarTrackID})
      EXPECT_EQ(Part(list, id)->Has(kUIDisabled), !enabled) << std::hex << id;
    EXPECT_EQ(Part(list, ZEVUIList::kSBarThumbID)->Has(kUIVisible), enabled);
  }
};

TEST_F(UIListTest, TheWheelScrollsRowByRowBetweenTheFirstAndTheLastPosition) {
  ZEVUIList* list = Open(1, 2, 10);  // ten rows of 20 in a client height of 70
  EXPECT_EQ(list->GetLastPos(), 7);
  int32_t top = -1;
  EXPECT_EQ(Shown(list, &top), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(top, 5);
  Frame();
  std::vector<std::string> rowTexts;
  for (const std::string& t : Texts())
    if (!t.empty()) rowTexts.push_back(t);                         // the scroll buttons' captions are empty
  EXPECT_EQ(rowTexts, (std::vector<std::string>{"2", "1", "0"}));  // rows out of view are not drawn

  ui->OnMouseMove(120, 90);  // over row 1
  ui->OnMouseWheel(-1);
  EXPECT_EQ(ui->GetFocus(), list);  // a wheel over a row focuses the list first
  EXPECT_EQ(list->ScrollPos, 1);
  for (int i = 0; i < 10; ++i) ui->OnMouseWheel(-1);
  EXPECT_EQ(list->ScrollPos, 7);
  EXPECT_EQ(Shown(list, &top), (std::vector<uint32_t>{7, 8, 9}));
  EXPECT_EQ(top, 5);
  ui->OnMouseMove(120, 70);
  EXPECT_EQ(ui->GetHovered()->UserData, 7u);  // hidden rows above are not hit
  for (int i = 0; i < 10; ++i) ui->OnMouseWheel(3);
  EXPECT_EQ(list->ScrollPos, 0);
  EXPECT_EQ(Shown(list), (std::vector<uint32_t>{0, 1, 2}));
  ExpectScrollBar(list, true);
}

TEST_F(UIListTest, RowsThatAllFitAreShownFromTheTopWithTheScrollBarDisabled) {
  ZEVUIList* list = Open(1, 3, 5);  // five rows of 10
  list->ScrollPos = 3;
  list->Relayout();
  EXPECT_EQ(list->ScrollPos, 0);
  EXPECT_EQ(Shown(list), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  ExpectScrollBar(list, false);

  ZEVUI* wide = list->Instantiate(4, 9);
  EXPECT_EQ(wide->Width(), 190);  // narrowed to the client width, not for the scroll bar
  EXPECT_EQ(wide->top, 55);       // below the last row
}

TEST_F(UIListTest, RemovingRowsUntilAllFitShowsTheRestFromTheTop) {
  ZEVUIList* list = Open(1, 2, 10);
  list->ScrollPos = 7;
  list->Relayout();
  for (ZEVUI* row : list->GetChildren())
    if (row->ID == kRowID && row->UserData >= 3) ui->CloseUI(row);
  list->Relayout();
  int32_t top = -1;
  EXPECT_EQ(list->ScrollPos, 0);
  EXPECT_EQ(Shown(list, &top), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(top, 5);
  ui->Update();
  list->CloseChildren(kRowID);
  list->Relayout();
  EXPECT_EQ(list->GetLastPos(), 0);
  EXPECT_EQ(list->ScrollPos, 0);
}

// Owners add and close rows without laying the list out again: the scroll
// bar follows the rows from the next frame on, and answers no click while
// every row fits.
TEST_F(UIListTest, TheScrollBarFollowsTheRowsWithoutALayout) {
  ZEVUIList* list = Open(1, 2, 0);
  ExpectScrollBar(list, false);
  for (uint32_t i = 0; i < 10; ++i) list->Instantiate(2, i);
  ui->Update();
  ExpectScrollBar(list, true);
  Click(300, 135);  // the down button
  EXPECT_EQ(list->ScrollPos, 1);

  for (ZEVUI* row : list->GetChildren())
    if (row->ID == kRowID && row->UserData >= 2) ui->CloseUI(row);
  ui->Update();
  ExpectScrollBar(list, false);
  app->events.clear();
  for (const auto& [x, y] : {std::pair{300, 135}, std::pair{300, 65}, std::pair{300, 100}}) Click(x, y);
  EXPECT_EQ(list->ScrollPos, 1) << "no part of the bar scrolls";
  for (int32_t code : app->CodesOf(list)) EXPECT_TRUE(code != kUIEvWheelUp && code != kUIEvWheelDown) << code;
}

TEST_F(UIListTest, TheThumbFollowsThePositionAndThePointerMovesIt) {
  ZEVUIList* list = Open(5, 2, 19);  // height 200: the last position is 10
  ASSERT_EQ(list->GetLastPos(), 10);
  ZEVUI* thumb = Part(list, ZEVUIList::kSBarThumbID);
  list->ScrollPos = 5;
  list->Relayout();
  EXPECT_EQ(thumb->top, 16 + 152 * 50 / 100);
  list->ScrollPos = 0;
  list->Relayout();

  Click(300, 160);  // on the track, list y 100: (100 - 16) * 100 / 160 = 52 %
  EXPECT_EQ(list->ScrollPos, 5);
  EXPECT_EQ(thumb->top, 92);

  ui->OnMouseMove(300, 160);  // now over the thumb
  ASSERT_EQ(ui->GetHovered(), thumb);
  ui->OnLButtonDown();
  ui->OnMouseMove(300, 236);  // list y 176: all the way down
  EXPECT_EQ(list->ScrollPos, 10);
  ui->OnMouseMove(0, 0);  // off the thumb, above the list: the drag goes on
  EXPECT_EQ(list->ScrollPos, 0);
  app->events.clear();
  ui->OnLButtonUp();
  EXPECT_EQ(app->CodesOf(thumb), (std::vector<int32_t>{kUIEvLButtonUp, kUIEvLClick}));
}

TEST_F(UIListTest, TheScrollButtonsReachTheGameAsTheListsWheelEvents) {
  ZEVUIList* list = Open(1, 2, 10);
  Click(300, 135);  // the down button, list y 64 to 80
  EXPECT_EQ(list->ScrollPos, 1);
  Click(300, 65);  // the up button
  EXPECT_EQ(list->ScrollPos, 0);
  std::vector<int32_t> wheel;
  for (int32_t code : app->CodesOf(list))
    if (code == kUIEvWheelDown || code == kUIEvWheelUp) wheel.push_back(code);
  EXPECT_EQ(wheel, (std::vector<int32_t>{kUIEvWheelDown, kUIEvWheelUp}));
  EXPECT_EQ(ui->GetFocus(), list);  // a click on its scroll bar focuses the list
}

}  // namespace
