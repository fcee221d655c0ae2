// Whole programs played by input, as a player would: from the title through
// the set-up screen into a game and back. Each runs in a child process of
// its own (the program's managers live as long as the process).
#include <gtest/gtest.h>

#include "engine/ui/ZEVUIText.h"
#include "game/app/GameScene.h"
#include "game/app/SetupScene.h"
#include "game/app/TitleScene.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhase.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/support/ProgramRun.h"

namespace {

// The main screen's command bar with its end-turn button, and the hero
// making window with its random choice and its confirm button.
constexpr uint32_t kCommandBar = 24, kEndTurn = 125;
constexpr uint32_t kHeroMaking = 36, kHeroRandom = 225, kHeroConfirm = 226;
constexpr uint32_t kMessages = 21;

int32_t Phase() { return ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value; }

GameSession* Session() { return ProgramRun::Running(kSceneGame) ? ProgramRun::Game().Session() : nullptr; }

size_t LocalHeroes() {
  std::vector<uint32_t> ids;
  Session()->GetRule().ListHeroesOfSide(ids, Session()->LocalGod(), false);
  return ids.size();
}

}  // namespace

TEST(PlayThrough, ALocalGameRunsFromTheTitleToItsEndAndBack) {
  std::string output;
  EXPECT_EQ(RunChildTest("PlayThroughChild.DISABLED_LocalGame", {}, &output), 0) << output;
}

TEST(PlayThroughChild, DISABLED_LocalGame) {
  ProgramRun run;
  size_t heroesBefore = 0;
  bool planned = false;
  const int code = run.Run(
      {
          {"the title", [] { return ProgramRun::Clickable(TitleScene::kButtonsModel, TitleScene::kLocalButton); },
           [] { ProgramRun::Click(TitleScene::kButtonsModel, TitleScene::kLocalButton); }},
          {"the set-up screen with its scenarios",
           [] {
             return ProgramRun::Running(kSceneSetup) && ProgramRun::Clickable(SetupScene::kListModel, SetupScene::kRow);
           },
           [] {
             EXPECT_FALSE(ProgramRun::Clickable(SetupScene::kButtonsModel, SetupScene::kStartButton));
             ProgramRun::Click(SetupScene::kListModel, SetupScene::kRow);
             ProgramRun::Click(SetupScene::kSideModel, SetupScene::kSide2Radio);
           }},
          {"start enabled by a scenario and a side",
           [] { return ProgramRun::Clickable(SetupScene::kButtonsModel, SetupScene::kStartButton); },
           [] {
             EXPECT_EQ(ProgramRun::App().side, 2);
             ProgramRun::Click(SetupScene::kButtonsModel, SetupScene::kStartButton);
           }},
          {"the game's first planning",
           [] { return Session() && Phase() == PhasePlanning && ProgramRun::Clickable(kCommandBar, kEndTurn); },
           [] {
             EXPECT_EQ(Session()->LocalGod(), 2);
             ProgramRun::Type("0");
           }},
          {"the hero making window", [] { return ProgramRun::Clickable(kHeroMaking, kHeroRandom); },
           [&] {
             heroesBefore = LocalHeroes();
             ProgramRun::Click(kHeroMaking, kHeroRandom);
             ProgramRun::Click(kHeroMaking, kHeroConfirm);
           }},
          {"a hero made", [&] { return LocalHeroes() == heroesBefore + 1; }, [&] { planned = true; }},
          {"the end of the game", [] { return Session() && Phase() == PhaseGameOver; },
           [] {
             EXPECT_GT(ZEVAppDBAcs::GetInstance().SCEWORLD.Turn->value, 5);
             const std::string shown = ProgramRun::Texts(kMessages);
             const bool announced = shown.find("世界の力が極まりました") != std::string::npos ||
                                    shown.find("最終ターンが終わりました") != std::string::npos;
             EXPECT_TRUE(announced) << "no end notice in the message window";
             // As the system menu does from inside a click: the game goes on
             // until the next frame begins.
             ProgramRun::App().BackToTitle("why");
             EXPECT_NE(Session(), nullptr);
           }},
          {"the title again, saying why", [] { return ProgramRun::Running(kSceneTitle); },
           [] {
             EXPECT_EQ(ProgramRun::Game().Session(), nullptr);
             auto* notice =
                 dynamic_cast<ZEVUIText*>(ProgramRun::Find(TitleScene::kButtonsModel, TitleScene::kNoticeText));
             ASSERT_NE(notice, nullptr);
             EXPECT_EQ(notice->Text, "why");
           }},
      },
      [&] {
        // The player ends each turn by the button as soon as it may.
        if (planned && Session() && Phase() == PhasePlanning && ProgramRun::Clickable(kCommandBar, kEndTurn))
          ProgramRun::Click(kCommandBar, kEndTurn);
      });
  EXPECT_EQ(code, 0);
}

// A scenario whose header reads but whose game the rules refuse (a god too
// few): the start goes back to set-up saying why, and another scenario then
// starts.
TEST(PlayThrough, AScenarioTheRulesRefuseGoesBackToSetUp) {
  std::string output;
  EXPECT_EQ(RunChildTest("PlayThroughChild.DISABLED_RefusedScenario", {}, &output), 0) << output;
}

TEST(PlayThroughChild, DISABLED_RefusedScenario) {
  ProgramRun run;
  std::string text = ReadHostFile("SCENARIO/sce_01.zdb");
  const size_t god = text.find("\t\tSTRUCT God02 = {");
  ASSERT_NE(god, std::string::npos);
  text.erase(god, text.find("\t\t};\n", god) + 5 - god);
  WriteHostFile("SCENARIO/sce_00.zdb", text);
  const int code = run.Run({
      {"the title", [] { return ProgramRun::Clickable(TitleScene::kButtonsModel, TitleScene::kLocalButton); },
       [] { ProgramRun::Click(TitleScene::kButtonsModel, TitleScene::kLocalButton); }},
      {"the set-up screen", [] { return ProgramRun::Clickable(SetupScene::kListModel, SetupScene::kRow); },
       [] {
         ASSERT_EQ(ProgramRun::Setup().Shown().size(), 4u);
         ProgramRun::Click(SetupScene::kListModel, SetupScene::kRow);  // the first row: sce_00
         ProgramRun::Click(SetupScene::kSideModel, SetupScene::kSide1Radio);
       }},
      {"start", [] { return ProgramRun::Clickable(SetupScene::kButtonsModel, SetupScene::kStartButton); },
       [] { ProgramRun::Click(SetupScene::kButtonsModel, SetupScene::kStartButton); }},
      {"back in set-up, saying why",
       [&] { return run.Engine().Log().find("ゲームを開始できない") != std::string::npos; },
       [] {
         EXPECT_EQ(Session(), nullptr);
         EXPECT_EQ(ProgramRun::Setup().Selected(), nullptr);
         EXPECT_NE(ProgramRun::Texts(kMessages).find("ゲームを開始できません"), std::string::npos);
       }},
      {"another scenario", [] { return ProgramRun::Clickable(SetupScene::kListModel, SetupScene::kRow, 1); },
       [] {
         ProgramRun::Click(SetupScene::kListModel, SetupScene::kRow, 1);
         ProgramRun::Click(SetupScene::kSideModel, SetupScene::kSide1Radio);
         ProgramRun::Click(SetupScene::kButtonsModel, SetupScene::kStartButton);
       }},
      {"its game", [] { return Session() != nullptr; }, {}},
  });
  EXPECT_EQ(code, 0);
}
