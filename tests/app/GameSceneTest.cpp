// The game scene inside the scene manager: it builds its game when it
// starts, steps it every frame and goes back to the title when a network
// game has no session, freeing the game while the title starts.
#include <gtest/gtest.h>

#include "engine/core/ZEVSceneMng.h"
#include "game/app/GameScene.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/app/AppTestGame.h"

namespace {

class TitleStub : public ZEVScene {
 public:
  void OnStart() override { ++starts; }
  int starts = 0;
};

class GameSceneTest : public ::testing::Test {
 protected:
  ~GameSceneTest() override { ZEVSceneMng::DeleteInstance(); }

  void AddScenes(PlayMode mode) {
    ZEVSceneMng& scenes = ZEVSceneMng::GetInstance();
    title = new TitleStub;
    titleNo = scenes.AddScene(title);
    scene = new GameScene(
        [mode] {
          GameSettings settings;
          settings.playMode = mode;
          return settings;
        },
        [this] { ZEVSceneMng::GetInstance().StartScene(titleNo); });
    sceneNo = scenes.AddScene(scene);
  }

  AppTestGame game;
  TitleStub* title = nullptr;
  GameScene* scene = nullptr;
  uint32_t titleNo = 0;
  uint32_t sceneNo = 0;
};

TEST_F(GameSceneTest, ALocalGameRunsFrameByFrame) {
  AddScenes(PlayLocal);
  ZEVSceneMng& scenes = ZEVSceneMng::GetInstance();
  scenes.StartScene(sceneNo);
  ASSERT_NE(scene->Session(), nullptr);
  for (int frame = 0; frame < 10; ++frame) scenes.Update();
  EXPECT_EQ(ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value, PhasePlanning);
  EXPECT_EQ(title->starts, 0) << "a local game never leaves by itself";
  scenes.StartScene(titleNo);
  EXPECT_EQ(scene->Session(), nullptr);
}

TEST_F(GameSceneTest, ANetworkGameWithoutASessionGoesBackToTheTitle) {
  AddScenes(PlayHost);
  ZEVSceneMng& scenes = ZEVSceneMng::GetInstance();
  scenes.StartScene(sceneNo);
  ASSERT_NE(scene->Session(), nullptr);
  for (int frame = 0; frame < 3 && title->starts == 0; ++frame) scenes.Update();
  EXPECT_EQ(title->starts, 1);
  EXPECT_EQ(scene->Session(), nullptr);
}

}  // namespace
