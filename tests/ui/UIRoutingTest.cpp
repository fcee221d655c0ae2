/*
 * Drives the manager's pointer, button, wheel and key entry points and checks which widget
 * receives which events, and in what order. A move picks the hovered widget; presses and dragging
 * start from it, while keys go to the focus. The manager keeps hold of these widgets between
 * calls, so some tests close one in the middle of an interaction and check that nothing still
 * points at it. EventApp records what the widgets send, and the record is cleared where a test
 * begins a new step.
 */
#include <vector>

#include "engine/graphics/ZEVEngineHost.h"
#include "tests/ui/UIFixture.h"

namespace {

using Codes = std::vector<int32_t>;

// Root starts at the screen's origin, so the rectangles of a and b are also their screen
// positions. Both keep the states a new widget has, and the tests switch off the ones that matter
// to them.
class UIRoutingTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Build();
    root = ui->OpenUI(0);
    root->SetRect({0, 0, 400, 300});
    a = root->AddChild(new ZEVUI({10, 10, 50, 50}, 1, 0), 0);
    b = root->AddChild(new ZEVUI({100, 10, 150, 50}, 2, 0), 0);
  }
  ZEVUI* root = nullptr;
  ZEVUI* a = nullptr;
  ZEVUI* b = nullptr;
};

TEST_F(UIRoutingTest, AClickNeedsThePressAndTheReleaseOnTheWidget) {
  ui->OnMouseMove(20, 20);
  ui->OnLButtonDown();
  EXPECT_TRUE(a->Has(kUILPressed));
  ui->OnMouseMove(120, 20);
  ui->OnLButtonUp();
  // Losing the hover ends the press: a gets its button-up before the leave and no click, and the
  // later release over b adds nothing to a.
  EXPECT_EQ(app->CodesOf(a), (Codes{kUIEvMouseEnter, kUIEvLButtonDown, kUIEvLButtonUp, kUIEvMouseLeave}));
  EXPECT_FALSE(a->Has(kUILPressed));
  EXPECT_TRUE(b->Has(kUIHover));

  app->events.clear();
  Click(20, 20);
  EXPECT_EQ(app->CodesOf(a), (Codes{kUIEvMouseEnter, kUIEvLButtonDown, kUIEvLButtonUp, kUIEvLClick}));
  ui->OnMouseMove(21, 20);
  EXPECT_EQ(app->CodesOf(a).back(), kUIEvMouseMove);
}

TEST_F(UIRoutingTest, AWidgetThatIsNoClickTypeKeepsItsPressAndIsDragged) {
  a->SetState(kUIClickType, false);
  ui->OnMouseMove(20, 20);
  ui->OnLButtonDown();
  EXPECT_EQ(ui->GetDragTarget(), a);
  ui->OnMouseMove(120, 20);
  ui->OnMouseMove(300, 200);
  ui->OnLButtonUp();
  // The first move drags before the leave is sent, the second drags with the pointer far outside,
  // and the release still counts as a click on a.
  EXPECT_EQ(app->CodesOf(a), (Codes{kUIEvMouseEnter, kUIEvLButtonDown, kUIEvDrag, kUIEvMouseLeave, kUIEvDrag,
                                    kUIEvLButtonUp, kUIEvLClick}));
  EXPECT_EQ(ui->GetDragTarget(), nullptr);
}

TEST_F(UIRoutingTest, ARightPressIsDroppedWhenTheHoverChanges) {
  // This would keep a left press, as in the test above; a right press is dropped all the same.
  a->SetState(kUIClickType, false);
  ui->OnMouseMove(20, 20);
  ui->OnRButtonDown();
  ui->OnMouseMove(120, 20);
  ui->OnRButtonUp();
  EXPECT_EQ(app->CodesOf(a), (Codes{kUIEvMouseEnter, kUIEvRButtonDown, kUIEvRButtonUp, kUIEvMouseLeave}));
  app->events.clear();
  ui->OnRButtonDown();
  ui->OnRButtonUp();
  EXPECT_EQ(app->CodesOf(b), (Codes{kUIEvRButtonDown, kUIEvRButtonUp, kUIEvRClick}));
}

TEST_F(UIRoutingTest, TheFocusGoesToTheNearestAncestorThatTakesIt) {
  ZEVUI* inner = a->AddChild(new ZEVUI({0, 0, 10, 10}, 3, 0), 0);
  a->SetState(kUIFocusToParent, false);
  Click(105, 15);  // b and every ancestor pass the focus on: nothing changes
  EXPECT_EQ(ui->GetFocus(), nullptr);
  Click(12, 12);  // on inner: a takes the focus
  EXPECT_EQ(ui->GetFocus(), a);
  EXPECT_TRUE(a->Has(kUIFocused));
  EXPECT_FALSE(inner->Has(kUIFocused));
  app->events.clear();
  ui->SetFocus(a);  // again: KillFocus, then SetFocus
  EXPECT_EQ(app->CodesOf(a), (Codes{kUIEvKillFocus, kUIEvSetFocus}));

  app->events.clear();
  ui->OnMouseMove(300, 200);  // keys follow the focus, not the pointer
  ui->OnKeyDown(0x0D, 1);
  ui->OnChar('x', 2);
  EXPECT_EQ(app->CodesOf(a), (Codes{kUIEvKeyDown, kUIEvChar}));
  ui->CloseUI(a);
  EXPECT_EQ(ui->GetFocus(), nullptr);
  app->events.clear();
  ui->OnKeyDown(0x0D, 1);
  EXPECT_TRUE(app->events.empty());
}

TEST_F(UIRoutingTest, HitTestingSkipsDisabledWidgetsButNotInvisibleOnes) {
  ZEVUI* front = root->AddChild(new ZEVUI({200, 100, 300, 200}, 4, 0), 0);
  ZEVUI* behind = root->AddChild(new ZEVUI({200, 100, 300, 200}, 5, 0), 0);
  ui->OnMouseMove(250, 150);
  EXPECT_EQ(ui->GetHovered(), front);
  front->SetState(kUIDisabled, true);
  ui->OnMouseMove(251, 150);
  EXPECT_EQ(ui->GetHovered(), behind);
  behind->SetState(kUIHitTest, false);
  ui->OnMouseMove(252, 150);
  EXPECT_EQ(ui->GetHovered(), root);

  front->SetState(kUIDisabled, false);
  // Visibility plays no part in the hit test, so hiding a widget leaves it clickable until
  // kUIHitTest is cleared too.
  front->SetState(kUIVisible, false);
  app->events.clear();
  Click(250, 150);
  EXPECT_EQ(app->CodesOf(front), (Codes{kUIEvMouseEnter, kUIEvLButtonDown, kUIEvLButtonUp, kUIEvLClick}));
}

TEST_F(UIRoutingTest, ClosingLetsGoOfTheInputInsideAndMovesTheHover) {
  ZEVUI* inner = a->AddChild(new ZEVUI({0, 0, 40, 40}, 3, 0), 0);
  inner->SetState(kUIFocusToParent, false);
  // Not being a click type makes inner the drag target as well, so it holds hover, both presses,
  // focus and drag when its parent closes.
  inner->SetState(kUIClickType, false);
  ui->OnMouseMove(20, 20);
  ui->OnLButtonDown();
  ui->OnRButtonDown();
  ASSERT_EQ(ui->GetFocus(), inner);
  app->events.clear();
  ui->CloseUI(a);
  EXPECT_EQ(app->CodesOf(inner), (Codes{kUIEvLButtonUp, kUIEvRButtonUp, kUIEvMouseLeave, kUIEvKillFocus}));
  EXPECT_EQ(inner->State & (kUILPressed | kUIRPressed | kUIHover | kUIFocused), 0u);
  for (ZEVUI* w : {ui->GetHovered(), ui->GetLPressed(), ui->GetRPressed(), ui->GetFocus(), ui->GetDragTarget()})
    EXPECT_TRUE(w == nullptr || w == root);
  EXPECT_EQ(ui->GetHovered(), root);  // what now lies under the pointer
  EXPECT_EQ(app->CodesOf(root), (Codes{kUIEvMouseEnter}));
}

TEST_F(UIRoutingTest, AWidgetDeletedWithoutCloseUILeavesNoReferenceBehind) {
  b->SetState(kUIFocusToParent, false);
  b->SetState(kUIClickType, false);
  ui->OnMouseMove(120, 20);
  ui->OnLButtonDown();
  b->SetState(kUIClosed, true);  // as a game might, without the manager
  // Update deletes b, so the manager has to drop its pointers to it. It does not look for a new
  // widget under the pointer; the hover stays null until the next move.
  ui->Update();
  EXPECT_EQ(ui->GetHovered(), nullptr);
  EXPECT_EQ(ui->GetLPressed(), nullptr);
  EXPECT_EQ(ui->GetFocus(), nullptr);
  EXPECT_EQ(ui->GetDragTarget(), nullptr);
  ui->OnMouseMove(20, 20);
  ui->OnLButtonUp();
  ui->OnKeyDown(1, 1);
  EXPECT_EQ(ui->GetHovered(), a);
}

TEST_F(UIRoutingTest, AHandlerThatClosesWidgetsWhileTheHoverMovesLeavesOneHoveredWidget) {
  class ClosesOnLeave : public ZEVUI {
   public:
    ClosesOnLeave(const ZEVRect& rect, ZEVUI*& victim) : ZEVUI(rect, 8, 0), victim_(victim) {}
    void OnMouseLeave() override { ZEVUIMng::GetInstance().CloseUI(victim_); }

   private:
    // Refers to the test's own pointer, so the widget to close is read when the leave happens;
    // that variable must still exist then.
    ZEVUI*& victim_;
  };
  ZEVUI* leaving = root->AddChild(new ClosesOnLeave({200, 100, 250, 150}, b), 0);
  ui->OnMouseMove(210, 110);
  ASSERT_EQ(ui->GetHovered(), leaving);
  ui->OnMouseMove(120, 20);  // onto b, which the leave handler closes
  // b was under the pointer when the move began but is closed before the move ends, so it may get
  // neither the hover nor an enter event.
  EXPECT_EQ(ui->GetHovered(), root);
  EXPECT_FALSE(b->Has(kUIHover));
  EXPECT_TRUE(app->CodesOf(b).empty());

  ZEVUI* elsewhere = root->AddChild(new ZEVUI({300, 200, 310, 210}, 9, 0), 0);
  ZEVUI* next = root->AddChild(new ZEVUI({100, 100, 150, 150}, 10, 0), 0);
  ZEVUI* leaving2 = root->AddChild(new ClosesOnLeave({200, 200, 250, 250}, elsewhere), 0);
  ui->OnMouseMove(210, 210);
  ASSERT_EQ(ui->GetHovered(), leaving2);
  ui->OnMouseMove(120, 120);  // the close elsewhere routes the pointer again
  EXPECT_EQ(ui->GetHovered(), next);
  // The handler's close already gives next its enter, and the outer move that resumes afterwards
  // must not send a second.
  EXPECT_EQ(app->CodesOf(next), (Codes{kUIEvMouseEnter}));
}

TEST_F(UIRoutingTest, TheWheelGoesToTheFocusAfterTheHoverHasTakenIt) {
  a->SetState(kUIFocusToParent, false);
  b->SetState(kUIFocusToParent, false);
  ui->OnMouseMove(20, 20);
  for (int32_t notches : {2, -1, 0}) ui->OnMouseWheel(notches);
  // Each wheel call sets the focus anew, hence the KillFocus and SetFocus pairs. Two notches give
  // one WheelUp, and zero notches renew the focus without a wheel event.
  EXPECT_EQ(app->CodesOf(a), (Codes{kUIEvMouseEnter, kUIEvSetFocus, kUIEvWheelUp, kUIEvKillFocus, kUIEvSetFocus,
                                    kUIEvWheelDown, kUIEvKillFocus, kUIEvSetFocus}));
}

TEST_F(UIRoutingTest, TheEngineHostPassesTheFrameAndTheInputToTheManager) {
  ZEVEngineHost host;
  a->SetState(kUIFocusToParent, false);
  host.OnMouseMove(20, 20);
  host.OnLButtonDown();
  host.OnLButtonUp();
  host.OnRButtonDown();
  host.OnRButtonUp();
  host.OnMouseWheel(-1);
  host.OnKeyDown(0x26, 0);
  host.OnChar('a', 0);
  // The left press sets the focus after its own event; the right press does not touch it, and the
  // wheel renews it before scrolling.
  EXPECT_EQ(app->CodesOf(a), (Codes{kUIEvMouseEnter, kUIEvLButtonDown, kUIEvSetFocus, kUIEvLButtonUp, kUIEvLClick,
                                    kUIEvRButtonDown, kUIEvRButtonUp, kUIEvRClick, kUIEvKillFocus, kUIEvSetFocus,
                                    kUIEvWheelDown, kUIEvKeyDown, kUIEvChar}));
  host.UpdateUI();
  host.DrawUI();
  EXPECT_EQ(a->FrameCount, 1u);
}

}  // namespace
