/*
 * Drives a scene manager frame by frame and compares the order of hook calls with an expected
 * journal. Starting or ending a scene calls its hooks at once, but the active list changes only in
 * the next Update, and these tests pin down what happens in between. Both scenes write into the
 * fixture's one journal, so the order of calls across scenes is checked too.
 */
#include "engine/core/ZEVSceneMng.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ScopedEngine.h"

namespace {

// Scenes that write every hook call into one shared journal.
class RecordingScene : public ZEVScene {
 public:
  RecordingScene(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  void OnStart() override { Note("start"); }
  void OnEnd() override { Note("end"); }
  void OnUpdate() override {
    Note("update");
    if (onUpdate) onUpdate();
  }
  void OnDraw() override { Note("draw"); }
  void OnUIEvent(ZEVUI*, int32_t code, int32_t, int32_t) override { Note("ui" + std::to_string(code)); }
  void OnMessage(uint32_t message, uintptr_t, intptr_t) override { Note("msg" + std::to_string(message)); }
  std::function<void()> onUpdate;

 private:
  void Note(const std::string& what) { journal_.push_back(name_ + ":" + what); }
  std::string name_;
  std::vector<std::string>& journal_;
};

class SceneMngTest : public ::testing::Test {
 protected:
  SceneMngTest() {
    one = new RecordingScene("1", journal);
    two = new RecordingScene("2", journal);
    EXPECT_EQ(scenes.AddScene(one), 1u);
    EXPECT_EQ(scenes.AddScene(two), 2u);
  }
  // Empties the journal as it returns it, so each check sees only the calls made since the last
  // one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  void Frame() {
    scenes.Update();
    scenes.Draw();
  }

  // Members are built in this order and destroyed in reverse, so the engine and the journal exist
  // before the scene manager and outlast it.
  ScopedEngine engine;
  std::vector<std::string> journal;
  ZEVSceneMng scenes;
  RecordingScene* one;
  RecordingScene* two;
};

using Journal = std::vector<std::string>;

TEST_F(SceneMngTest, StartedSceneUpdatesFromTheNextFrame) {
  scenes.StartScene(1);
  EXPECT_EQ(Take(), Journal{"1:start"});
  // The start hook has run, but the scene joins the list only in the next Update.
  EXPECT_TRUE(scenes.ActiveList().empty());
  Frame();
  EXPECT_EQ(Take(), (Journal{"1:update", "1:draw"}));
  EXPECT_EQ(scenes.ActiveList(), std::vector<uint32_t>{1});
  EXPECT_EQ(one->SceneFlags, ZEVScene::kActive | ZEVScene::kUpdateEnabled | ZEVScene::kDrawEnabled);
  EXPECT_NE(engine.Log().find("シーンを開始(sceno=1)"), std::string::npos);
}

TEST_F(SceneMngTest, SwitchingEndsTheOldSceneWhichGetsNoMoreEvents) {
  scenes.StartScene(1);
  Frame();
  Take();
  scenes.StartScene(2);
  EXPECT_EQ(Take(), (Journal{"1:end", "2:start"}));
  scenes.DispatchUIEvent(nullptr, 5, 0, 0);
  scenes.DispatchMessage(0x100, 0, 0);
  EXPECT_TRUE(Take().empty());  // 1 is ending, 2 not yet in the list
  EXPECT_EQ(scenes.ActiveList(), std::vector<uint32_t>{1});
  Frame();
  EXPECT_EQ(Take(), (Journal{"2:update", "2:draw"}));
  EXPECT_EQ(scenes.ActiveList(), std::vector<uint32_t>{2});
  scenes.DispatchUIEvent(nullptr, 5, 0, 0);
  EXPECT_EQ(Take(), Journal{"2:ui5"});
  EXPECT_NE(engine.Log().find("シーンを終了(sceno=1)"), std::string::npos);
}

TEST_F(SceneMngTest, EndingBeforeTheNextUpdateAndEndingTwice) {
  scenes.StartScene(1);
  // Scene 1 is not in the active list yet and must still get its end call, once for the two
  // requests and with no update after it. The second half repeats this with a scene already in the
  // list.
  scenes.EndAllScenes();
  scenes.EndAllScenes();
  Frame();
  EXPECT_EQ(Take(), (Journal{"1:start", "1:end"}));
  EXPECT_TRUE(scenes.ActiveList().empty());

  scenes.StartScene(2);
  Frame();
  scenes.EndAllScenes();
  scenes.EndAllScenes();
  Frame();
  EXPECT_EQ(Take(), (Journal{"2:start", "2:update", "2:draw", "2:end"}));
}

TEST_F(SceneMngTest, RestartingTheRunningSceneLeavesOneEntry) {
  scenes.StartScene(1);
  Frame();
  Take();
  // The old entry is still listed when the same scene starts again; the next Update must leave one
  // entry, or the scene would be updated twice a frame.
  scenes.StartScene(1);
  EXPECT_EQ(Take(), (Journal{"1:end", "1:start"}));
  Frame();
  EXPECT_EQ(Take(), (Journal{"1:update", "1:draw"}));
  EXPECT_EQ(scenes.ActiveList(), std::vector<uint32_t>{1});
}

TEST_F(SceneMngTest, SceneStartedFromInsideAnUpdate) {
  scenes.StartScene(1);
  Frame();
  Take();
  // The switch happens while Update is working through the scenes, so StartScene must cope with
  // being called from a hook. Scene 2 gets its first update one frame later.
  one->onUpdate = [this] { scenes.StartScene(2); };
  Frame();
  // Scene 1 ends inside its update and is not drawn after its end.
  EXPECT_EQ(Take(), (Journal{"1:update", "1:end", "2:start"}));
  Frame();
  EXPECT_EQ(Take(), (Journal{"2:update", "2:draw"}));
  EXPECT_EQ(scenes.ActiveList(), std::vector<uint32_t>{2});
}

}  // namespace
