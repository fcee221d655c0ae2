/*
 * Checks the widget tree itself: how events climb it, how lookups and positions work, when closed
 * widgets go and how a model is copied. An event passes from its source up through the ancestors
 * and ends at the application, where EventApp records it. A closed child is skipped by lookups at
 * once but stays in its parent's list until an update deletes it. Copies are made whole by
 * CloneTree and then hung in with AddChild.
 */
#include <string>
#include <vector>

#include "tests/ui/UIFixture.h"

namespace {

// Records the events that reach it from below.
class Ancestor : public ZEVUI {
 public:
  // The ancestors in a test share the caller's list, so its order is the order in which the event
  // arrived.
  Ancestor(const ZEVRect& rect, uint32_t id, std::vector<std::string>& seen) : ZEVUI(rect, id, 0), seen_(seen) {}
  void OnChildEvent(ZEVUI* source, int32_t code, int32_t, int32_t) override {
    seen_.push_back(std::to_string(ID) + ":" + std::to_string(source->ID) + ":" + std::to_string(code));
  }

 private:
  std::vector<std::string>& seen_;
};

class UITreeTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Build();
    root = ui->OpenUI(0);
    root->SetRect({100, 50, 500, 350});
  }
  ZEVUI* root = nullptr;
};

TEST_F(UITreeTest, EventsTravelToEveryAncestorNearestFirstAndThenToTheApplication) {
  std::vector<std::string> seen;
  ZEVUI* outer = root->AddChild(new Ancestor({0, 0, 200, 200}, 1, seen), 0);
  ZEVUI* inner = outer->AddChild(new Ancestor({0, 0, 100, 100}, 2, seen), 0);
  ZEVUI* leaf = inner->AddChild(new ZEVUI({0, 0, 10, 10}, 3, 0), 0);
  leaf->OnKeyDown(0x41, 9);
  // Code 14 from widget 3 reached widget 2 first and then widget 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"2:3:14", "1:3:14"}));
  ASSERT_EQ(app->events.size(), 1u);
  EXPECT_EQ(app->events[0].ui, leaf);
  EXPECT_EQ(app->events[0].p1, 0x41);
  EXPECT_EQ(app->events[0].p2, 9);

  // The mask has one bit per event code; with its bit cleared the left click is not sent, while
  // the right click still is.
  leaf->EventMask &= ~(1u << kUIEvLClick);
  leaf->OnLClick();
  leaf->OnRClick();
  EXPECT_EQ(app->CodesOf(leaf), (std::vector<int32_t>{kUIEvKeyDown, kUIEvRClick}));
}

TEST_F(UITreeTest, LookupsSeeOnlyOpenDirectChildren) {
  ZEVUI* a = root->AddChild(new ZEVUI({10, 20, 60, 70}, 7, 0), 70);
  ZEVUI* b = root->AddChild(new ZEVUI({0, 0, 5, 5}, 7, 0), 71);
  ZEVUI* grandchild = a->AddChild(new ZEVUI({1, 1, 2, 2}, 9, 0), 90);
  EXPECT_EQ(root->FindChild(7), a);
  EXPECT_EQ(root->FindChild(9), nullptr);  // not below direct children
  EXPECT_EQ(root->FindChildByData(71), b);
  EXPECT_EQ(root->FindChildByData(90), nullptr);
  EXPECT_TRUE(root->IsDescendant(grandchild));
  EXPECT_FALSE(root->IsDescendant(root));
  EXPECT_FALSE(a->IsDescendant(b));

  int32_t x = 0, y = 0;
  a->GetAbsolutePos(x, y);
  EXPECT_EQ(x, 110);
  EXPECT_EQ(y, 70);

  EXPECT_FALSE(root->IsChildClipped(a));
  // Child rectangles are relative to the parent, and root is 500 - 100 = 400 wide, so a right edge
  // of 401 is clipped.
  a->SetRect({390, 0, 401, 10});  // one pixel past the right edge
  EXPECT_TRUE(root->IsChildClipped(a));

  ui->CloseUI(a);
  EXPECT_EQ(root->FindChild(7), b);
  EXPECT_EQ(root->FindChildByData(70), nullptr);
  EXPECT_EQ(root->CountOpenChildren(), 1u);
  EXPECT_EQ(root->GetChildren().size(), 2u);  // deleted at the next update
  ui->Update();
  EXPECT_EQ(root->GetChildren().size(), 1u);

  root->AddChild(new ZEVUI({0, 0, 5, 5}, 7, 0), 0);
  root->CloseChildren(7);
  EXPECT_EQ(root->CountOpenChildren(), 0u);
}

TEST_F(UITreeTest, AClosedWidgetIsNeitherUpdatedNorDrawnAndGoesAtTheNextUpdate) {
  ZEVUI* kept = root->AddChild(new ZEVUI({0, 0, 5, 5}, 1, 0), 0);
  ZEVUI* closed = root->AddChild(new ZEVUI({0, 0, 5, 5}, 2, 0), 0);
  ui->Update();
  closed->SetState(kUIClosed, true);
  ui->Update();
  EXPECT_EQ(kept->FrameCount, 2u);
  EXPECT_EQ(root->GetChildren(), (std::vector<ZEVUI*>{kept}));
}

TEST_F(UITreeTest, CopiesOfATreeAreWholeBeforeTheirRootIsAttached) {
  // Static because a local class cannot use the automatic variables of the function around it; it
  // is cleared below in case the test runs again in the same process.
  static std::vector<std::string> order;
  class Noted : public ZEVUI {
   public:
    using ZEVUI::ZEVUI;
    void OnInstance() override { order.push_back("instance " + std::to_string(ID)); }
    // Copies this widget alone; the children are added by CloneTree.
    ZEVUI* Clone(ZEVUI*) const override { return new Noted(GetRect(), ID, DesignNo); }
  };
  order.clear();
  Noted model({0, 0, 50, 50}, 1, 0);
  model.AddModelChild(new Noted({0, 0, 10, 10}, 2, 0));
  EXPECT_TRUE(order.empty());  // models get OnSetup, not OnInstance
  ZEVUI* copy = root->AddChild(model.CloneTree(nullptr), 44);
  // The child is told before its parent, so a parent's OnInstance finds its children already set
  // up.
  EXPECT_EQ(order, (std::vector<std::string>{"instance 2", "instance 1"}));
  EXPECT_EQ(copy->UserData, 44u);
  EXPECT_EQ(copy->GetChildren().at(0)->UserData, 0u);
  EXPECT_EQ(copy->GetChildren().at(0)->GetParent(), copy);
}

}  // namespace
