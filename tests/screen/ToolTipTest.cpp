// The tool tip's box: when it shows, its size from the text and the
// design, and how it keeps inside the window.
#include "engine/graphics/ZEVFont.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIDesignButton.h"
#include "tests/screen/ScreenFixture.h"

namespace {

class ToolTipTest : public ScreenTest {
 protected:
  void SetUp() override {
    BuildManagers();
    toolTip = std::make_unique<ToolTip>();
    box = ui->FindUI(ToolTip::kModel);
    const auto& design = ui->DesignAs<ZEVUIDesignButton>(box->DesignNo);
    frameW = design.FrameW;
    frameH = design.FrameH;
    cell = graphic->GetFont(design.FontNo)->GetCharWidth();
    line = graphic->GetFont(design.FontNo)->GetHeight();
  }
  // The pointer rests at (x, y) for the frames.
  void Rest(int32_t x, int32_t y, int frames) {
    Window().SetCursor(x, y);
    for (int i = 0; i < frames; ++i) toolTip->Update();
  }
  std::vector<int32_t> Box() const { return {box->left, box->top, box->right, box->bottom}; }

  ZEVUI* box = nullptr;
  int32_t frameW = 0, frameH = 0, cell = 0, line = 0;
};

TEST_F(ToolTipTest, ItShowsOnTheThirtiethFrameAtRest) {
  EXPECT_FALSE(box->Has(kUIVisible));
  EXPECT_TRUE(box->Has(kUIDisabled)) << "the box never takes input";
  ToolTip::Text() = "abc\nde";
  Rest(100, 100, 1);  // the pointer arrives
  Rest(100, 100, 29);
  EXPECT_FALSE(box->Has(kUIVisible)) << "29 frames at rest";
  Rest(100, 100, 1);
  ASSERT_TRUE(box->Has(kUIVisible)) << "30 frames";
  // Two lines, the longer of three bytes, 8 pixels right of and below the
  // pointer, with the frame's room around the text.
  EXPECT_EQ(Box(), (std::vector<int32_t>{108, 108, 100 + 3 * cell + 8 + 6 * frameW, 100 + 2 * line + 8 + 2 * frameH}));
  Rest(101, 100, 1);
  EXPECT_FALSE(box->Has(kUIVisible)) << "a move of one pixel hides it at once";
  Rest(101, 100, 30);
  EXPECT_TRUE(box->Has(kUIVisible));
  ToolTip::Text() = "a\nb\nc\nd";
  Rest(101, 100, 1);
  EXPECT_EQ(box->bottom - box->top, 4 * line + 2 * frameH) << "a new text shows at once, sized to it";
  ToolTip::Text().clear();
  Rest(101, 100, 1);
  EXPECT_FALSE(box->Has(kUIVisible)) << "no text, no box";
}

TEST_F(ToolTipTest, TheBoxKeepsInsideTheWindow) {
  const int32_t w = window->GetWidth(), h = window->GetHeight();
  ToolTip::Text() = "abcd";
  const int32_t boxW = 4 * cell + 6 * frameW, boxH = line + 2 * frameH;
  const struct {
    int32_t x, y;
    std::vector<int32_t> box;
  } cases[] = {
      {w - 10, 100, {w - boxW, 108, w, 108 + boxH}},                            // the right edge
      {100, h - 10, {108, h - 2 - frameH - boxH, 108 + boxW, h - 2 - frameH}},  // above the pointer
      {100, 0, {108, 32, 108 + boxW, 32 + boxH}},                               // below the status panel
  };
  for (const auto& c : cases) {
    Rest(c.x, c.y, 31);
    EXPECT_EQ(Box(), c.box) << c.x << "," << c.y;
  }
  // Taller than the window: moved up, then down again to the top line.
  ToolTip::Text() = std::string(200, '\n');
  Rest(100, 300, 31);
  EXPECT_EQ(box->top, 32);
}

TEST_F(ToolTipTest, WithoutItsBoxNothingHappens) {
  ui->CloseAll();
  ui->Update();
  ToolTip::Text() = "x";
  Rest(10, 10, 40);
  EXPECT_EQ(ui->FindUI(ToolTip::kModel), nullptr);
}

}  // namespace
