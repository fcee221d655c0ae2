/*
 * Runs the application's entry function with a recording host and a recording application, and
 * compares the exact order of their calls. Both write to one journal, so a single list shows how
 * host, window messages and application alternate. Start prepares the engine, the host and the
 * application and must come before WinMain; the tests that call WinMain do both in a child
 * process. The last two tests call the message functions directly and check their results and
 * state.
 */
#include "engine/core/ZEVApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ZEVAppHost.h"
#include "engine/core/ZEVSceneMng.h"
#include "engine/core/ZEVWindowProc.h"
#include "platform/common/Clock.h"
#include "platform/common/EventQueue.h"
#include "platform/common/MessageBox.h"
#include "platform/common/WindowMessages.h"
#include "tests/support/ScopedEngine.h"
#include "tests/support/TestGameDir.h"

namespace {

using Journal = std::vector<std::string>;

// A host that records every call; its window follows the window rules.
class RecordingHost : public ZEVAppHost {
 public:
  explicit RecordingHost(Journal& j) : journal(j) {}
  void BuildManagers(int32_t mode) override { Note("build" + std::to_string(mode)); }
  // The application sees the message first, and its answer is handed to the window rules. In the
  // journal each "proc" entry is therefore followed by an "app" entry with the same number.
  intptr_t WindowProc(uint32_t message, uintptr_t w, intptr_t l) override {
    Note("proc" + std::to_string(message));
    bool useDefault = false;
    return ZEVWindowProc(place, message, w, l, ZEVApp::instance->OnMessage(message, w, l), &useDefault);
  }
  bool WindowExists() override { return exists; }
  void DestroyWindow() override {
    Note("destroy");
    // Cleared before the destroy message goes out, so whoever asks during that message already
    // finds the window gone. The message is delivered directly, not queued, which is why "proc2"
    // and "app2" directly follow "destroy".
    exists = false;
    WindowProc(plat::kMsgDestroy, 0, 0);
  }
  bool WindowActive() override { return activeWhen ? activeWhen() : true; }
  bool BeginFrame() override {
    Note("begin");
    return beginWhen ? beginWhen() : true;
  }
  void DrawLayers() override { Note("layers"); }
  void EndFrame() override { Note("end"); }
  void UpdateUI() override { Note("uiupdate"); }
  void DrawUI() override { Note("uidraw"); }
  void OnMouseMove(int32_t x, int32_t y) override { Note("move" + std::to_string(x) + "," + std::to_string(y)); }
  void OnLButtonDown() override { Note("ldown"); }
  void OnLButtonUp() override { Note("lup"); }
  void OnRButtonDown() override { Note("rdown"); }
  void OnRButtonUp() override { Note("rup"); }
  void OnMouseWheel(int32_t notches) override { Note("wheel" + std::to_string(notches)); }
  void OnKeyDown(uintptr_t w, intptr_t) override { Note("key" + std::to_string(w)); }
  void OnChar(uintptr_t w, intptr_t) override { Note("char" + std::to_string(w)); }

  void Note(const std::string& s) { journal.push_back(s); }
  Journal& journal;
  ZEVWindowPlace place;
  bool exists = true;
  // Left empty, both count as true: an active window and a device that can draw.
  std::function<bool()> activeWhen, beginWhen;
};

class TestApp : public ZEVApp {
 public:
  explicit TestApp(RecordingHost& h) : host(h) {}
  void OnInit() override {
    host.Note("init");
    // Called after the note, so "init" is in the journal even when the hook raises.
    if (onInit) onInit();
  }
  void OnExit() override { host.Note("exit"); }
  int32_t OnFrame() override {
    host.Note("frame");
    // Nonzero asks for another frame: with framesLeft at 2 the answers are 1 and 0, which makes
    // two frames.
    return --framesLeft > 0;
  }
  intptr_t OnMessage(uint32_t message, uintptr_t w, intptr_t l) override {
    host.Note("app" + std::to_string(message));
    return ZEVApp::OnMessage(message, w, l);
  }
  RecordingHost& host;
  std::function<void()> onInit;
  int framesLeft = 1;
};

class AppTest : public ::testing::Test {
 protected:
  static ZEVSysConfig Mode(int mode) {
    ZEVSysConfig c = TestSysConfig();
    c.runMode = mode;
    return c;
  }
  // The data base manager the entry function builds lives until the
  // process ends, so each run of the entry function happens in a child
  // process of its own (see InChild), in a folder holding the game's data
  // bases.
  void Start(int mode) {
    // The engine comes first because it provides the folder the data bases are copied into.
    engine = std::make_unique<ScopedEngine>(Mode(mode));
    for (const char* name : {"system.zdb", "resource.zdb"})
      WriteHostFile(engine->Dir().File(name), ReadHostFile(TestGameDir() + "/" + name));
    // The queue and the recorded boxes belong to the process, not to the fixture, so leftovers of
    // an earlier test are cleared here.
    plat::EventQueue::Clear();
    plat::ClearRecordedMessageBoxes();
    ZEVAppHost::Install(&host);
    app = std::make_unique<TestApp>(host);
  }
  // The application goes before the engine it was built on, and the clock is set back in case a
  // test replaced it.
  void TearDown() override {
    app.reset();
    ZEVSceneMng::DeleteInstance();
    ZEVAppHost::Install(nullptr);
    plat::EventQueue::Clear();
    plat::UseRealClock();
    engine.reset();
  }
  // Runs the body in a forked child; the child's failures fail the test.
  template <class F>
  void InChild(F body) {
    // In the "fast" style the child is forked at this point and goes on with the fixture and the
    // captured body as they are, without starting the test program anew.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Failures recorded in the child do not reach the parent by themselves, so they are turned
    // into exit code 1, which the parent refuses. _Exit flushes no streams, hence the explicit
    // flush before it.
    EXPECT_EXIT(
        {
          body();
          app.reset();
          engine.reset();  // removes the folder; the engine itself ends with the child
          std::fflush(stdout);
          std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
  }
  Journal Frames(int n) {
    Journal j;
    for (int i = 0; i < n; ++i)
      for (const char* s : {"begin", "frame", "uiupdate", "uidraw", "layers", "end"}) j.push_back(s);
    return j;
  }

  // Must be declared before host, which keeps a reference to it: members are built in this order
  // and destroyed in reverse.
  Journal journal;
  RecordingHost host{journal};
  std::unique_ptr<ScopedEngine> engine;
  std::unique_ptr<TestApp> app;
};

Journal Concat(std::initializer_list<Journal> parts) {
  Journal all;
  for (const Journal& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// In this run mode no managers are built and no window is destroyed: the journal holds just the
// start and the end of the application.
TEST_F(AppTest, RunModeZeroBuildsNothingAndLogsEntryAndExit) {
  InChild([&] {
    Start(0);
    EXPECT_EQ(WinMain(nullptr, nullptr, "-x 表", 1), 0);
    EXPECT_EQ(journal, (Journal{"init", "exit"}));
    EXPECT_EQ(app->commandLine, "-x 表");
    EXPECT_EQ(app->showCommand, 1);
    std::string log = engine->Log();
    size_t a = log.find("アプリケーション起動"), b = log.find("コマンドラインパラメータ(-x 表)"),
           c = log.find("アプリケーション終了");
    // Checking the last position is enough: npos is the largest size_t, so if one of the other two
    // texts were missing, a comparison below would fail.
    ASSERT_NE(c, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
  });
}

TEST_F(AppTest, GameLoopHandlesMessagesBeforeFramesAndEndsAfterTheLastFrame) {
  InChild([&] {
    Start(2);
    app->framesLeft = 2;
    plat::EventQueue::Post(plat::kMsgUser, 0, 0);
    plat::EventQueue::Post(plat::kMsgKeyDown, plat::kKeyF5, 1);
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    // Messages appear by their decimal number: 1024 is the user message, 256 key down. The key
    // alone is passed on to the host, as "key116". Both are handled before the first frame, and
    // the window is destroyed after the application's exit.
    EXPECT_EQ(journal, Concat({{"build2", "init", "proc1024", "app1024", "proc256", "app256", "key116"},
                               Frames(2),
                               {"exit", "destroy", "proc2", "app2"}}));
    EXPECT_NE(engine->Log().find("シーン管理初期化完了"), std::string::npos);
  });
}

TEST_F(AppTest, InactiveWindowAndLostDeviceSleepInsteadOfDrawing) {
  InChild([&] {
    Start(2);
    app->AppFlags = ZEVApp::kSleepWhileInactive;
    // The sleeps advance the fake clock, so the test takes no real time. At 0, 100 and 200 the
    // window is inactive and no frame is begun; at 300 and 400 BeginFrame fails, giving the two
    // lone "begin" entries; at 500 one whole frame is drawn.
    plat::SetFakeClock(0);
    host.activeWhen = [] { return plat::MsClock() >= 300; };
    host.beginWhen = [] { return plat::MsClock() >= 500; };
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    EXPECT_EQ(plat::MsClock(), 500u);  // 3 inactive sleeps, 2 lost-device sleeps of 100 ms
    EXPECT_EQ(journal, Concat({{"build2", "init", "begin", "begin"}, Frames(1), {"exit", "destroy", "proc2", "app2"}}));
  });
}

TEST_F(AppTest, HeadlessRunClosesTheWindowAfterTheScriptedFrames) {
  InChild([&] {
    // Set inside the child, so the variable does not reach the other tests.
    setenv("TARVO_HEADLESS_FRAMES", "3", 1);
    Start(2);
    // Far more frames than the script allows, so the closing of the window must be what ends the
    // loop. Here "destroy" comes before "exit", the reverse of a run ended by the application, and
    // it is not repeated since the window no longer exists.
    app->framesLeft = 100;
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    EXPECT_EQ(journal,
              Concat({{"build2", "init"}, Frames(3), {"proc16", "app16", "destroy", "proc2", "app2", "exit"}}));
  });
}

TEST_F(AppTest, ExceptionInInitShowsTheBoxAndStillExits) {
  InChild([&] {
    Start(2);
    // The box shows the exception's code, -3, but not its text. The return value becomes 1, yet
    // exit and window destruction still take place.
    app->onInit = [] { ZEV_THROW(kExcInvalidRecord, "broken"); };
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 1);
    EXPECT_EQ(journal, (Journal{"build2", "init", "exit", "destroy", "proc2", "app2"}));
    auto boxes = plat::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "例外が発生しました。アプリケーションを終了します。（例外コード：-3）");
    EXPECT_EQ(boxes[0].caption, "エラー");
  });
}

TEST_F(AppTest, MessageLoopOfRunModeOneSwallowsInputAndEndsOnClose) {
  InChild([&] {
    Start(1);
    plat::EventQueue::Post(plat::kMsgKeyDown, 0x41, 1);
    plat::EventQueue::Post(plat::kMsgClose, 0, 0);
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    // The key reaches the application as message 256, but no "key65" follows: this loop passes no
    // input on to the host and draws no frames.
    EXPECT_EQ(journal,
              (Journal{"build1", "init", "proc256", "app256", "proc16", "app16", "destroy", "proc2", "app2", "exit"}));
  });
}

TEST_F(AppTest, WithoutAHostOnlyRunModeZeroStarts) {
  InChild([&] {
    Start(2);
    // Start has installed the host, so it is taken away again. The run then fails before "init"
    // but still calls the application's exit and shows one box.
    ZEVAppHost::Install(nullptr);
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 1);
    EXPECT_EQ(journal, Journal{"exit"});
    ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  });
}

// No child is needed, as the entry function is not called here. A button message first reports the
// position and then the button, so the host knows where the click happened.
TEST_F(AppTest, DefaultRoutingOfInputInTheGameLoop) {
  Start(2);
  const struct {
    uint32_t message;
    uintptr_t w;
    intptr_t l;
    intptr_t result;
    Journal calls;
  } cases[] = {
      {plat::kMsgMouseWheel, uintptr_t(240) << 16, 0, 0, {"wheel2"}},
      {plat::kMsgMouseWheel, uintptr_t(uint16_t(-120)) << 16, 0, 0, {"wheel-1"}},
      {plat::kMsgMouseWheel, uintptr_t(60) << 16, 0, 0, {"wheel0"}},
      {plat::kMsgMouseMove, 0, plat::MousePosition(10, 20), 0, {"move10,20"}},
      {plat::kMsgLButtonDown, 0, plat::MousePosition(1, 2), 0, {"move1,2", "ldown"}},
      {plat::kMsgLButtonUp, 0, plat::MousePosition(1, 2), 0, {"move1,2", "lup"}},
      {plat::kMsgRButtonDown, 0, plat::MousePosition(3, 4), 0, {"move3,4", "rdown"}},
      {plat::kMsgRButtonUp, 0, plat::MousePosition(3, 4), 0, {"move3,4", "rup"}},
      {plat::kMsgChar, 0x95, 1, 0, {"char149"}},
      {plat::kMsgKeyUp, 0x41, 1, 1, {}},
  };
  for (const auto& c : cases) {
    journal.clear();
    // The qualified name bypasses the override in TestApp, so no "app" entry gets into the
    // journal.
    EXPECT_EQ(app->ZEVApp::OnMessage(c.message, c.w, c.l), c.result) << c.message;
    EXPECT_EQ(journal, c.calls) << c.message;
  }
}

TEST(ZEVWindowProc, MessagesKeepThePlaceAndTheActiveFlag) {
  ZEVWindowPlace place;
  bool useDefault = true;
  // The position is two signed 16-bit halves: FFF8 in the lower one is x = -8, FFF0 in the upper
  // one y = -16. The 7 passed in as the application's answer comes back unchanged.
  EXPECT_EQ(ZEVWindowProc(place, plat::kMsgMove, 0, 0xFFF0FFF8, 7, &useDefault), 7);
  EXPECT_FALSE(useDefault);
  EXPECT_EQ(place.x, -8);
  EXPECT_EQ(place.y, -16);
  const struct {
    uint32_t message;
    uintptr_t w;
    bool before, after;
  } cases[] = {
      {plat::kMsgSize, plat::kSizeRestored, false, true},
      {plat::kMsgSize, plat::kSizeMinimized, true, false},
      {plat::kMsgSize, 2, true, true},
      {plat::kMsgActivate, 0, true, false},
      {plat::kMsgActivate, 1, false, true},
      {plat::kMsgActivate, 0x10002, false, true},
      {plat::kMsgActivateApp, 1, false, true},
      {plat::kMsgActivateApp, 0, true, true},
  };
  for (const auto& c : cases) {
    // The flag is set before each message, so rows with equal values show that a message leaves it
    // alone. For kMsgActivate just the lower half counts: 0x10002 activates. kMsgActivateApp can
    // switch the flag on but not off.
    place.active = c.before;
    ZEVWindowProc(place, c.message, c.w, 0, 0, &useDefault);
    EXPECT_EQ(place.active, c.after) << c.message << " " << c.w;
  }
  // An answer of 1 from the application asks for the default handling, 0 says that the message is
  // dealt with.
  EXPECT_EQ(ZEVWindowProc(place, plat::kMsgKeyUp, 0, 0, 1, &useDefault), 1);
  EXPECT_TRUE(useDefault);
  ZEVWindowProc(place, plat::kMsgKeyUp, 0, 0, 0, &useDefault);
  EXPECT_FALSE(useDefault);
}

}  // namespace
