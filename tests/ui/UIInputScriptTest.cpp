// The input script: what each command posts to the window's queue, when,
// and how a bad script or a missing widget ends the run.
#include <vector>

#include "engine/core/ZEVRandom.h"
#include "engine/graphics/ZEVInputScript.h"
#include "platform/common/EventQueue.h"
#include "platform/common/WindowMessages.h"
#include "tests/ui/UIFixture.h"

namespace {

using plat::Message;

// The widget tree the scripts aim at, with its places on screen: the panel with ID 7 lies at (110,
// 70), 200 x 100, and holds two widgets that share ID 9. The one with user data 1 is at (110, 70),
// the one with user data 2 at (210, 110), both 40 x 20.
class UIInputScriptTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Build();
    root = ui->OpenUI(0);
    root->SetRect({100, 50, 500, 350});
    panel = root->AddChild(new ZEVUI({10, 20, 210, 120}, 7, 0), 0);
    panel->AddChild(new ZEVUI({0, 0, 40, 20}, 9, 0), 1);
    second = panel->AddChild(new ZEVUI({100, 40, 140, 60}, 9, 0), 2);
    // The queue is static and outlives a test, so messages left from the set-up would be counted
    // among those the script posts.
    plat::EventQueue::Clear();
  }
  void TearDown() override {
    plat::EventQueue::Clear();
    UITest::TearDown();
  }
  ZEVInputScript Script(const std::string& text) {
    WriteHostFile(engine->Dir().File("play.script"), text);
    return ZEVInputScript(engine->Dir().File("play.script"));
  }
  // Empties the queue, so a second call returns only what was posted since the first.
  static std::vector<Message> Posted() {
    std::vector<Message> out;
    while (plat::EventQueue::Peek()) {
      Message m{};
      plat::EventQueue::Get(m);
      out.push_back(m);
    }
    return out;
  }
  static bool Is(const Message& m, uint32_t message, int32_t x, int32_t y) {
    return m.message == message && m.lParam == plat::MousePosition(x, y);
  }
  ZEVUI* root = nullptr;
  ZEVUI* panel = nullptr;
  ZEVUI* second = nullptr;
};

TEST_F(UIInputScriptTest, AClickPressesAndReleasesAtTheWidgetsCentreOnScreen) {
  // Widget 9 with user data 2 lies at (100 + 10 + 100, 50 + 20 + 40), 40 x 20.
  ZEVInputScript script = Script("click 9:2\nrclick 7/9 at 3,4\nmove 7\n");
  // Without a wait between them the three commands run in this one call: three messages for each
  // click and one for the move make the seven.
  script.AfterDraw();
  std::vector<Message> m = Posted();
  ASSERT_EQ(m.size(), 7u);
  EXPECT_TRUE(Is(m[0], plat::kMsgMouseMove, 230, 120));
  EXPECT_TRUE(Is(m[1], plat::kMsgLButtonDown, 230, 120));
  EXPECT_TRUE(Is(m[2], plat::kMsgLButtonUp, 230, 120));
  EXPECT_TRUE(Is(m[4], plat::kMsgRButtonDown, 113, 74)) << "the first 9 below 7, at 3,4 in it";
  EXPECT_TRUE(Is(m[5], plat::kMsgRButtonUp, 113, 74));
  EXPECT_TRUE(Is(m[6], plat::kMsgMouseMove, 210, 120));
  int32_t x = 0, y = 0;
  ASSERT_TRUE(window->GetCursorPos(x, y)) << "the system's pointer follows";
  EXPECT_EQ(x, 210);
  EXPECT_EQ(y, 120);
  EXPECT_TRUE(script.Finished());
}

TEST_F(UIInputScriptTest, WaitLetsFramesPassAndHiddenWidgetsAreSkipped) {
  ZEVInputScript script = Script("wait 2\nclick 9\nwait 0\nkey ESCAPE\nwait 1\ntype \"a\xE5\x90\x8D\"\n");
  // The widget is hidden after the script was loaded, and the click still goes to the other 9, so
  // the ID is looked up when the command runs.
  second->GetParent()->GetChildren()[0]->SetState(kUIVisible, false);
  // A wait of n met in one call lets the script go on n calls later: wait 2 holds the first two
  // calls back, wait 0 none, and wait 1 moves the typing to the fourth.
  for (int frame = 0; frame < 2; ++frame) {
    script.AfterDraw();
    EXPECT_TRUE(Posted().empty()) << frame;
  }
  script.AfterDraw();
  std::vector<Message> m = Posted();
  ASSERT_EQ(m.size(), 5u) << "two frames later the click and the key, then the next wait";
  EXPECT_TRUE(Is(m[0], plat::kMsgMouseMove, 230, 120)) << "the hidden 9 is passed over";
  EXPECT_EQ(m[3].message, plat::kMsgKeyDown);
  EXPECT_EQ(m[3].wParam, plat::kKeyEscape);
  EXPECT_EQ(m[4].message, plat::kMsgKeyUp);
  EXPECT_FALSE(script.Finished());
  script.AfterDraw();
  m = Posted();
  // UTF-8 in the script, code page 932 bytes to the widget (名 is 96 BC).
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].wParam, uintptr_t('a'));
  EXPECT_EQ(m[1].wParam, 0x96u);
  EXPECT_EQ(m[2].wParam, 0xBCu);
  EXPECT_TRUE(script.Finished());
}

TEST_F(UIInputScriptTest, QuitClosesTheWindowAndTheWheelCarriesItsNotches) {
  ZEVInputScript script = Script("# comment\nprogram tarvo\nwheel -2\nquit\n");
  script.AfterDraw();
  std::vector<Message> m = Posted();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].message, plat::kMsgMouseWheel);
  // The notches travel in the high word as a signed multiple of 120, here -2 * 120; without the
  // cast to int16_t the value would read as a large positive number.
  EXPECT_EQ(int16_t(m[0].wParam >> 16), -240);
  EXPECT_EQ(m[1].message, plat::kMsgClose);
}

TEST_F(UIInputScriptTest, EveryRunOfAScriptDrawsTheSameRandomNumbers) {
  // The start-up seeds from the clock; a script's game must not, or what a
  // turn brings (and the rows a script clicks) changes from run to run.
  std::vector<int32_t> draws[2];
  for (uint32_t clock : {12345u, 987654u}) {
    ZEVRandom::Seed(clock);
    // AfterDraw is not called, so creating the script must be enough to replace the seed set
    // above.
    Script("wait 1\n");
    for (int i = 0; i < 3; ++i) draws[clock == 12345u ? 0 : 1].push_back(ZEVRandom::Next());
  }
  EXPECT_EQ(draws[0], draws[1]);
}

TEST_F(UIInputScriptTest, ABadScriptOrAMissingWidgetEndsTheRunNamingFileAndLine) {
  const struct {
    const char* script;
    const char* said;
  } cases[] = {
      {"wait 1\njump 3\n", "play.script:2: unknown command 'jump'"},
      {"key NOSUCH\n", "play.script:1: unknown key 'NOSUCH'"},
      {"click\n", "play.script:1: wrong number of words for 'click'"},
      {"click 44\n", "play.script:1: no open widget 44"},
      {"move 7/8\n", "play.script:1: no open widget 7/8"},
      {"shot frame.png\n", "play.script:1: the frame cannot be written"},
  };
  for (const auto& c : cases)
    EXPECT_EXIT(Script(c.script).AfterDraw(), ::testing::ExitedWithCode(3), c.said) << c.script;
}

}  // namespace
