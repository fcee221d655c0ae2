/*
 * Checks how pictures, animations, labels, buttons, check boxes and bitmap buttons draw and react,
 * by comparing the calls a headless graphics device recorded. A typical test builds a model from
 * text, opens it, runs a frame and reads that frame's sprites, triangles and texts. A change of
 * state shows up in these calls only after the next Frame. The bitmap button tests build their
 * widgets by hand under one root and share a single mask bitmap, so the order in which buttons are
 * built matters there.
 */
#include <algorithm>
#include <vector>

#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVBitmapIF_8.h"
#include "engine/ui/UIColorSet.h"
#include "engine/ui/ZEVUIBmpBtn.h"
#include "engine/ui/ZEVUIButton.h"
#include "engine/ui/ZEVUICheck.h"
#include "engine/ui/ZEVUILabel.h"
#include "tests/ui/UIFixture.h"

namespace {

using Call = plat::HeadlessGfxDevice::Call;

// The rectangle a drawn quad covers.
ZEVRect Covered(const Call& call) {
  // The bounds start inside out so that the first vertex replaces all four. A call without
  // vertices keeps them that way and matches no real rectangle.
  float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
  for (const auto& v : call.vertices) {
    l = std::min(l, v.x), t = std::min(t, v.y), r = std::max(r, v.x), b = std::max(b, v.y);
  }
  // The casts cut off fractions, so an edge at 109.9 would count as 109.
  return {int32_t(l), int32_t(t), int32_t(r), int32_t(b)};
}

// Takes at most the first four vertices, in order. A shorter call gives a shorter list, so a
// comparison with four colours fails instead of reading past the end.
std::vector<uint32_t> Corners(const Call& call) {
  std::vector<uint32_t> colors;
  for (size_t i = 0; i < 4 && i < call.vertices.size(); ++i) colors.push_back(call.vertices[i].color);
  return colors;
}

std::vector<uint32_t> Corners(const UIColorSet& set) { return {set.colors, set.colors + 4}; }

// The text's colour comes back unchanged in the Text call that the overlay test reads.
const std::string kButtonKeys =
    "NUMBER GLayerNo = 2; NUMBER TextGLayerNo = 3; NUMBER TextNo = 1; NUMBER Color = 0xFF00FF00;";

class UIWidgetTest : public UITest {};

TEST_F(UIWidgetTest, PicturesKeepTheirSizeOrStretchOverTheWidget) {
  Build(Model(
      "M1", "FRAME", 1, kFrameDes, {100, 50, 400, 350}, "NUMBER GLayerNo = 2;",
      Model("Img", "IMAGE", 2, kImageDes, {10, 20, 210, 120}, "NUMBER GLayerNo = 1; NUMBER PictNo = 1;") +
          Model("Untextured", "IMAGE", 3, kImageDes, {0, 0, 10, 10}, "NUMBER GLayerNo = 1; NUMBER PictNo = 7;") +
          Model("Img3D", "IMAGE3D", 4, kImage3DDes, {10, 20, 210, 120}, "NUMBER GLayerNo = 2; NUMBER PictNo = 7;")));
  ui->OpenUI(1);
  Frame();
  const auto sprites = Calls("Sprite");
  ASSERT_EQ(sprites.size(), 1u);  // texture 0 draws nothing as a sprite
  // A child's rectangle is relative to its parent: 100 + 10 across and 50 + 20 down.
  EXPECT_EQ(sprites[0].x, 110.0f);
  EXPECT_EQ(sprites[0].y, 70.0f);
  // The sprite keeps its 4 x 4 source although the widget is 200 x 100; only the IMAGE3D below is
  // stretched.
  EXPECT_EQ(sprites[0].rect, (ZEVRect{0, 0, 4, 4}));
  const auto quads = Calls("Triangles");
  ASSERT_EQ(quads.size(), 2u);  // the window's frame, then the stretched picture
  EXPECT_EQ(Covered(quads[1]), (ZEVRect{110, 70, 310, 170}));
  EXPECT_EQ(quads[1].id, 0u);
  EXPECT_EQ(Corners(quads[1]), (std::vector<uint32_t>(4, 0xFF070707)));
}

TEST_F(UIWidgetTest, AnAnimationHoldsEachPictureForItsHold) {
  Build(Model("M1", "PTNANIM", 1, kAnimDes, {0, 0, 2, 2}, "NUMBER GLayerNo = 1;"));
  ui->OpenUI(1);
  std::vector<uint32_t> shown;
  for (int i = 0; i < 9; ++i) {
    Frame();
    // The low byte of the colour tells which picture was drawn; at(0) throws if the frame drew no
    // sprite.
    shown.push_back(Calls("Sprite").at(0).color & 0xFF);
  }
  // The holds are 2, 3 and 3 frames, 8 in all, so the ninth frame is back at the first picture.
  EXPECT_EQ(shown, (std::vector<uint32_t>{10, 10, 11, 11, 11, 12, 12, 12, 10}));
}

TEST_F(UIWidgetTest, TextsAndLabelsDrawWhatTheyHoldNow) {
  Build(Model("M1", "LABEL", 1, kLabelDes, {0, 0, 100, 20}, "NUMBER GLayerNo = 3; NUMBER TextNo = 3; NUMBER Color = 1;",
              Model("T", "TEXT", 2, kTextDes, {5, 5, 50, 15},
                    "NUMBER GLayerNo = 3; STRING Text = \"%s%d\"; NUMBER Color = 2;")));
  ZEVUI* label = ui->OpenUI(1);
  // Changed after the label was opened: it must look its text up when it draws, not keep a copy
  // from opening.
  rsc->GetText(3) = "入力";
  Frame();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"入力", "%s%d"}));  // shown literally
  EXPECT_EQ(Calls("Text").at(1).flags, 5u);                        // the design's format
  EXPECT_EQ(Calls("Text").at(1).rect, (ZEVRect{5, 5, 50, 15}));
  dynamic_cast<ZEVUILabel*>(label)->TextNo = 2;
  Frame();
  EXPECT_EQ(Texts().at(0), "戻る");
}

TEST_F(UIWidgetTest, TheButtonOverlayShowsTheState) {
  Build(Model("M1", "BUTTON", 1, kButtonDes, {10, 10, 110, 40}, kButtonKeys));
  ZEVUI* button = ui->OpenUI(1);
  struct Case {
    uint32_t state;
    std::vector<uint32_t> overlay;  // empty: none
  };
  // The states pile up to show which wins: pressed over hover, and disabled over both.
  const Case cases[] = {
      {0, {}},
      {kUIHover, Corners(UIColorSet::Hover())},
      {kUIHover | kUILPressed, Corners(UIColorSet::Pressed())},
      {kUIHover | kUILPressed | kUIDisabled, Corners(UIColorSet::Inactive())},
  };
  // Each case adds its bits to the state the button had after opening, so no bits carry over from
  // the case before.
  const uint32_t base = button->State;
  for (const Case& c : cases) {
    button->State = base | c.state;
    Frame();
    const auto quads = Calls("Triangles");
    // One quad is the frame alone, two are frame and overlay. The assertion stops the test before
    // quads[1] is read when it is not there.
    ASSERT_EQ(quads.size(), c.overlay.empty() ? 1u : 2u) << c.state;
    EXPECT_FALSE(quads[0].indices.empty());  // the frame first
    if (!c.overlay.empty()) {
      EXPECT_EQ(Corners(quads[1]), c.overlay);
      EXPECT_EQ(Covered(quads[1]), (ZEVRect{10, 10, 110, 40}));
    }
    ASSERT_EQ(Texts(), (std::vector<std::string>{"決定"}));
    EXPECT_EQ(Calls("Text")[0].rect, (ZEVRect{12, 12, 108, 38}));  // inside the border
    EXPECT_EQ(Calls("Text")[0].color, 0xFF00FF00u);
  }
}

TEST_F(UIWidgetTest, ButtonsShareTheirDesignsBuffers) {
  // One frame buffer and two overlay buffers for three buttons.
  const std::string keys = kButtonKeys;
  Build(Model("M1", "FRAME", 1, kFrameDes, {0, 0, 400, 100}, "NUMBER GLayerNo = 2;",
              Model("A", "BUTTON", 2, kTightButtonDes, {0, 0, 50, 20}, keys) +
                  Model("B", "BUTTON", 3, kTightButtonDes, {60, 0, 110, 20}, keys) +
                  Model("C", "BUTTON", 4, kTightButtonDes, {120, 0, 170, 20}, keys)));
  ZEVUI* window = ui->OpenUI(1);
  // Disabled buttons each want an overlay, so three of them compete for two overlay buffers.
  for (ZEVUI* b : window->GetChildren()) b->SetState(kUIDisabled, true);
  // The second frame must draw as much as the first, which shows that the buffers are free again
  // for each frame.
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    // Drawn last to first: C has everything, B its caption and overlay
    // but no frame, A nothing at all.
    EXPECT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Calls("Triangles").size(), 4u);  // window frame, C frame, C overlay, B overlay
  }
}

TEST_F(UIWidgetTest, ACheckBoxTogglesBeforeItsClickIsReported) {
  Build(Model("M1", "FRAME", 1, kFrameDes, {0, 0, 400, 100}, "NUMBER GLayerNo = 2;",
              Model("Wide", "CHECK", 2, kCheckDes, {10, 10, 110, 30},
                    "NUMBER PictGLayerNo = 1; NUMBER TextGLayerNo = 3; NUMBER TextNo = 6; NUMBER Color = 3;") +
                  Model("Narrow", "CHECK", 3, kCheckDes, {200, 10, 220, 30},
                        "NUMBER PictGLayerNo = 1; NUMBER TextGLayerNo = 3; NUMBER TextNo = 6; NUMBER Color = 3;")));
  ZEVUI* window = ui->OpenUI(1);
  auto* wide = dynamic_cast<ZEVUICheck*>(window->FindChild(2));
  Frame();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"check"}));  // 20 wide: no room after 16 + 4
  // The text starts after the picture and a gap, 10 + 16 + 4 = 30, and runs to the widget's right
  // edge.
  EXPECT_EQ(Calls("Text")[0].rect, (ZEVRect{30, 10, 110, 30}));
  // Reads the calls anew each time, so it gives the pictures of the latest frame.
  const auto pictures = [&] {
    std::vector<uint32_t> colors;
    for (const auto& c : Calls("Sprite")) colors.push_back(c.color & 0xFF);
    return colors;
  };
  EXPECT_EQ(pictures(), (std::vector<uint32_t>{3, 3}));

  Click(20, 20);
  EXPECT_EQ(wide->Checked, 1u);
  ASSERT_EQ(app->CodesOf(wide).back(), kUIEvLClick);
  // Clears just the click's bit; the mouse move, button down and button up are still reported.
  wide->EventMask &= ~(1u << kUIEvLClick);
  // Drops the first click's events so that the comparison below sees the second click alone.
  app->events.clear();
  Click(20, 20);
  EXPECT_EQ(wide->Checked, 0u);  // still toggles, but tells nobody
  EXPECT_EQ(app->CodesOf(wide), (std::vector<int32_t>{kUIEvMouseMove, kUIEvLButtonDown, kUIEvLButtonUp}));
  wide->Checked = 1;
  window->FindChild(3)->SetState(kUIDisabled, true);
  Frame();
  // Narrow comes first with the disabled picture 5, then Wide with the checked picture 4;
  // unchecked was 3.
  EXPECT_EQ(pictures(), (std::vector<uint32_t>{5, 4}));  // drawn last to first
}

class UIBmpBtnTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Build();
    root = ui->OpenUI(0);
    // The root starts at 0, 0, so its children's rectangles are also screen coordinates.
    root->SetRect({0, 0, 400, 300});
    ZEVBitmapIF_8 mask(rsc->GetBitmap(1));  // 32 x 16, all 0
    mask.SetPixel(0, 0, CColorPalette_8(1));
    mask.SetPixel(5, 3, CColorPalette_8(2));
    mask.SetPixel(31, 15, CColorPalette_8(3));
  }
  // Nothing owns the new button until the caller passes it to AddChild.
  ZEVUIBmpBtn* Button(const ZEVRect& rect) { return new ZEVUIBmpBtn(rect, 14, kBmpBtnDes, 2, 7, 1, 6); }

  ZEVUI* root = nullptr;
};

TEST_F(UIBmpBtnTest, TheMaskIsScaledToTheButtonAndOnlyItsSetPixelsHit) {
  ZEVUI* button = root->AddChild(Button({100, 100, 164, 132}), 0);
  // Covers the whole root, so a point the button's mask rejects hovers this widget instead.
  ZEVUI* behind = root->AddChild(new ZEVUI({0, 0, 400, 300}, 9, 0), 0);
  ZEVBitmap* mask = rsc->GetBitmap(1);
  ASSERT_EQ(mask->GetWidth(), 64);
  ASSERT_EQ(mask->GetHeight(), 32);
  ZEVBitmapIF_8 pixels(mask);
  EXPECT_EQ(pixels.GetPixel(1, 1).index, 1);
  // Building the 64 x 32 button doubled the 32 x 16 mask, so each pixel became a 2 x 2 block: 5, 3
  // now fills 10 to 11 by 6 to 7, and 12, 8 lies just outside it.
  EXPECT_EQ(pixels.GetPixel(11, 7).index, 2);
  EXPECT_EQ(pixels.GetPixel(12, 8).index, 0);
  EXPECT_EQ(pixels.GetPixel(63, 31).index, 3);

  struct Case {
    int32_t x, y;
    bool hit;
  };
  // Less the button's corner at 100, 100, the point 110, 106 is mask pixel 10, 6, which is set,
  // and 102, 102 is pixel 2, 2, which is not. At x = 164 the point is past the button, whose right
  // edge is exclusive.
  const Case cases[] = {{101, 101, true}, {110, 106, true}, {102, 102, false}, {163, 131, true}, {164, 131, false}};
  for (const Case& c : cases) {
    ui->OnMouseMove(c.x, c.y);
    EXPECT_EQ(ui->GetHovered(), c.hit ? button : behind) << c.x << "," << c.y;
  }
}

TEST_F(UIBmpBtnTest, TheButtonBuiltLastDecidesTheSharedMasksSize) {
  ZEVUI* big = root->AddChild(Button({100, 100, 164, 132}), 0);
  root->AddChild(Button({0, 0, 32, 16}), 0);
  EXPECT_EQ(rsc->GetBitmap(1)->GetWidth(), 32);
  ui->OnMouseMove(100 + 63, 100 + 31);  // set in the big button's view of the mask, outside the small mask
  EXPECT_NE(ui->GetHovered(), big);
  // The big button looks up its local point in the mask without scaling, so 31, 15 finds the small
  // mask's last pixel, which is set.
  ui->OnMouseMove(100 + 31, 100 + 15);
  EXPECT_EQ(ui->GetHovered(), big);
}

TEST_F(UIBmpBtnTest, TheOverlayTintsTheOverlayPicture) {
  ZEVUI* button = root->AddChild(Button({100, 100, 164, 132}), 0);
  // This is the one test of the fixture that draws, so it alone makes the root visible.
  root->SetState(kUIVisible, true);
  Frame();
  EXPECT_EQ(Calls("Triangles").size(), 1u);  // the picture only
  button->SetState(kUIHover, true);
  Frame();
  const auto quads = Calls("Triangles");
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(Corners(quads[1]), Corners(UIColorSet::Hover()));
  EXPECT_EQ(Covered(quads[1]), (ZEVRect{100, 100, 164, 132}));
}

}  // namespace
