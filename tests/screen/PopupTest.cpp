// The popups over the small world: where they open, their rows and row
// texts, the fixed rows of the sort popups, the move popup's marks on the
// map and the yes/no popup's question.
#include "engine/ui/ZEVUIButton.h"
#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIText.h"
#include "game/screen/AreaSubListPopup.h"
#include "game/screen/HeroSortListPopup.h"
#include "game/screen/MoveListPopup.h"
#include "game/screen/ScreenText.h"
#include "game/screen/YesnoPopup.h"
#include "tests/screen/ScreenFixture.h"
#include "tests/support/RuleWorld.h"

namespace {

// The popups are opened over a running game and checked through the widgets they leave in the UI
// tree. The list popups share one box and its rows, so opening a second one empties what the first
// had put there. The move popup also writes its areas into the screen's AreaFlags and clears them
// on closing. The yes/no popup has a box of its own, whose text can be set once it is open.
class PopupTest : public ScreenTest {
 protected:
  void SetUp() override {
    WriteSourceMap({"............", ".1111222233.", ".1111222233.", ".1111222233.", ".1111222233.", "............"});
    BuildManagers();
    // Skill 5 is put in play and 4 is not, which leaves a gap in the skill keys of the sort popup.
    world.Set("SKILL", 5, "Color", 1);
    world.Load();
    StartGame();
  }
  // The result of Find is dereferenced unchecked, so a list popup must be open.
  ZEVUIList& List() const { return static_cast<ZEVUIList&>(*Find({ListPopup::kBoxModel, ListPopup::kListId})); }
  // The open rows: their captions and values.
  std::vector<std::pair<std::string, uint32_t>> Rows() const {
    std::vector<std::pair<std::string, uint32_t>> rows;
    // The list's children also include its scroll bar, and rows of an earlier opening may remain
    // there closed; both are left out.
    for (ZEVUI* row : List().GetChildren())
      if (row->ID == ListPopup::kRowModel && !row->Has(kUIClosed))
        rows.emplace_back(rsc->GetText(static_cast<ZEVUIButton*>(row)->TextNo), row->UserData);
    return rows;
  }

  RuleWorld world;
};

TEST_F(PopupTest, AListPopupKeepsInsideTheWindowAndHolds33Rows) {
  ListPopup popup;
  // The point lies far outside the window, so the box is pushed back until its right and bottom
  // edges touch the window's.
  popup.Open(5000, 5000);
  ZEVUI& box = *ui->FindUI(ListPopup::kBoxModel);
  EXPECT_EQ(box.right, window->GetWidth());
  EXPECT_EQ(box.bottom, window->GetHeight());
  popup.Open(10, 20);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 20);
  // Row i takes text 148 + i, so row 32 uses the last one, 180, and the seven further items are
  // dropped.
  for (uint32_t i = 0; i < 40; ++i) popup.AddItem("row " + std::to_string(i), i);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 33u) << "texts 148 to 180";
  EXPECT_EQ(rows.back(), std::make_pair(std::string("row 32"), 32u));
  EXPECT_EQ(rsc->GetText(180), "row 32");
  popup.Close();
  EXPECT_EQ(ui->FindUI(ListPopup::kBoxModel), nullptr);
}

TEST_F(PopupTest, FixedRowsAndASecondOpeningShowOnlyItsOwnRows) {
  HeroSortListPopup heroSort(rule());
  heroSort.Open(0, 0);
  auto rows = Rows();
  // 13 fixed keys (3 before 2), then the skills in play: 1, 2, 3 and 5.
  ASSERT_EQ(rows.size(), 17u);
  // A skill's key is 0x10000 plus its ID, which keeps it apart from the fixed keys: skill 5 gives
  // 0x10005.
  const uint32_t values[] = {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x10001, 0x10002, 0x10003, 0x10005};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].second, values[i]) << i;
  EXPECT_EQ(rows[0].first, ScreenText(48));
  EXPECT_EQ(rows.back().first, FormatText(191, "SKILL5"));
  AreaSubListPopup column;
  column.Open(0, 0);  // the same box, emptied
  rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], std::make_pair(ScreenText(70), 0u));
  EXPECT_EQ(rows[3], std::make_pair(ScreenText(72), 3u));
}

TEST_F(PopupTest, TheScrollBarIsRightWhenThePopupOpens) {
  HeroSortListPopup heroSort(rule());
  heroSort.Open(0, 0);
  ZEVUIList& list = List();
  EXPECT_EQ(list.ScrollPos, 0);
  // The scroll bar is the list's first child. The pointer is used again after the second opening,
  // which works because the box is reused and not rebuilt.
  ZEVUI* down = list.GetChildren().front()->FindChild(ZEVUIList::kSBarDownID);
  ASSERT_NE(down, nullptr);
  EXPECT_FALSE(down->Has(kUIDisabled)) << "more rows than fit";
  const auto rows = List().GetChildren();
  EXPECT_FALSE(rows.back()->Has(kUIVisible)) << "the last row lies below the view";
  AreaSubListPopup column;
  column.Open(0, 0);
  ui->Update();
  EXPECT_TRUE(down->Has(kUIDisabled)) << "four rows fit";
}

TEST_F(PopupTest, TheMovePopupMarksItsAreasWhileItIsOpen) {
  screen->AreaFlags[1] = 1;  // whatever was marked before
  MoveListPopup move(*screen);
  move.AreaIds = {3, 4, 2};  // 4 is not in play
  move.Open(0, 0);
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, uint32_t>>{{"AREA3", 3}, {"AREA2", 2}}));
  // Area 4 is dimmed although it was asked for, since it is not in play, and the old highlight on
  // area 1 is replaced.
  EXPECT_EQ(
      (std::vector<uint32_t>{screen->AreaFlags[1], screen->AreaFlags[2], screen->AreaFlags[3], screen->AreaFlags[4]}),
      (std::vector<uint32_t>{2, 1, 1, 2}));
  EXPECT_EQ(PictColor(*Chip(1)), 0xFF404040u) << "dimmed on the map at once";
  move.Close();
  // Closing clears the marks and does not bring back the one set before the opening.
  for (uint32_t a = 1; a < 48; ++a) EXPECT_EQ(screen->AreaFlags[a], 0u) << a;
  EXPECT_NE(PictColor(*Chip(1)), 0xFF404040u);
  EXPECT_EQ(ui->FindUI(ListPopup::kBoxModel), nullptr);
}

TEST_F(PopupTest, TheQuestionIsSetOnTheOpenBox) {
  YesnoPopup question;
  // A text set before Open is lost, as the box opens empty. Callers must open first and then set
  // the question.
  question.SetText("too early");
  question.Open(0, 0);
  auto& text = static_cast<ZEVUIText&>(*Find({YesnoPopup::kBoxModel, YesnoPopup::kTextParentId, YesnoPopup::kTextId}));
  EXPECT_EQ(text.Text, "");
  question.SetText("retire?");
  EXPECT_EQ(text.Text, "retire?");
  EXPECT_NE(Find({YesnoPopup::kBoxModel, YesnoPopup::kYesId}), nullptr);
  EXPECT_NE(Find({YesnoPopup::kBoxModel, YesnoPopup::kNoId}), nullptr);
  question.Close();
  EXPECT_EQ(ui->FindUI(YesnoPopup::kBoxModel), nullptr);
}

}  // namespace
