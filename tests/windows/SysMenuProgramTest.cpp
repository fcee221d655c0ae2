// The system menu in the whole program, as a player starts it and clicks:
// back to the title and quit are asked from inside the click's handler and
// carried out after it, so nothing of the game screen runs once it is gone
// (the sanitizer build checks that). Each program runs in a child process
// of its own (the program's managers live as long as the process).
#include <gtest/gtest.h>

#include "game/app/GameScene.h"
#include "game/app/SetupScene.h"
#include "game/app/TitleScene.h"
#include "game/rules/TurnPhase.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/Interface.h"
#include "game/screen/SysMenuWnd.h"
#include "game/screen/YesnoPopup.h"
#include "tests/support/ProgramRun.h"

namespace {

constexpr uint32_t kSystemMenuButton = 124;
constexpr uint32_t kTitleButton = 414;
constexpr uint32_t kQuitButton = 415;

bool Planning() {
  return ProgramRun::Running(kSceneGame) && ProgramRun::Game().Session() &&
         ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value == PhasePlanning;
}

// From the title into the planning phase of a local game, then the system
// menu's button and yes to its question.
std::vector<Stage> AnswerYes(uint32_t button) {
  return {
      {"the title", [] { return ProgramRun::Clickable(TitleScene::kButtonsModel, TitleScene::kLocalButton); },
       [] { ProgramRun::Click(TitleScene::kButtonsModel, TitleScene::kLocalButton); }},
      {"the set-up screen", [] { return ProgramRun::Clickable(SetupScene::kListModel, SetupScene::kRow); },
       [] {
         ProgramRun::Click(SetupScene::kListModel, SetupScene::kRow);
         ProgramRun::Click(SetupScene::kSideModel, SetupScene::kSide1Radio);
       }},
      {"start", [] { return ProgramRun::Clickable(SetupScene::kButtonsModel, SetupScene::kStartButton); },
       [] { ProgramRun::Click(SetupScene::kButtonsModel, SetupScene::kStartButton); }},
      {"the planning phase",
       [] { return Planning() && ProgramRun::Clickable(Interface::kCommandBar, kSystemMenuButton); },
       [] { ProgramRun::Click(Interface::kCommandBar, kSystemMenuButton); }},
      {"the system menu", [button] { return ProgramRun::Clickable(SysMenuWnd::kModel, button); },
       [button] { ProgramRun::Click(SysMenuWnd::kModel, button); }},
      {"the question", [] { return ProgramRun::Clickable(YesnoPopup::kBoxModel, YesnoPopup::kYesId); },
       [] { ProgramRun::Click(YesnoPopup::kBoxModel, YesnoPopup::kYesId); }},
  };
}

}  // namespace

TEST(SysMenuProgram, BackToTheTitleAndQuitEndTheGameAfterTheClick) {
  for (const char* child : {"SysMenuProgramChild.DISABLED_BackToTheTitle", "SysMenuProgramChild.DISABLED_Quit"}) {
    std::string output;
    EXPECT_EQ(RunChildTest(child, {}, &output), 0) << child << "\n" << output;
  }
}

TEST(SysMenuProgramChild, DISABLED_BackToTheTitle) {
  ProgramRun run;
  std::vector<Stage> stages = AnswerYes(kTitleButton);
  stages.push_back({"the title again", [] { return ProgramRun::Running(kSceneTitle); },
                    [] { EXPECT_EQ(ProgramRun::Game().Session(), nullptr); }});
  EXPECT_EQ(run.Run(stages), 0);
}

TEST(SysMenuProgramChild, DISABLED_Quit) {
  ProgramRun run;
  uint32_t answered = 0;
  std::vector<Stage> stages = AnswerYes(kQuitButton);
  stages.back().act = [&] {
    answered = run.Frame();
    ProgramRun::Click(YesnoPopup::kBoxModel, YesnoPopup::kYesId);
  };
  EXPECT_EQ(run.Run(stages), 0);
  // The window closed before another frame could be drawn.
  EXPECT_EQ(run.Frame(), answered);
}
