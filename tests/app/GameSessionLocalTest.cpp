// A local game run by the game core without a screen: the work of each new
// phase, the commit of both gods, the end of the game, and the autosave.
#include <gtest/gtest.h>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVRandom.h"
#include "game/autoplay/RuleHash.h"
#include "game/rules/Rule.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/app/AppTestGame.h"

namespace {

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

// Notes the order in which gods end up done.
class CommitOrderSession : public GameSession {
 public:
  using GameSession::GameSession;
  void CommitPlan(int32_t god) override {
    const bool before = GetRule().GetGod(god).PlanDone != 0;
    GameSession::CommitPlan(god);
    if (!before) done.push_back(god);
  }
  std::vector<int32_t> done;
};

class GameSessionLocalTest : public ::testing::Test {
 protected:
  void SetUp() override { ZEVRandom::Seed(7); }
  AppTestGame game;
  RecordingView view;
};

TEST_F(GameSessionLocalTest, EachPhaseDoesItsWork) {
  GameSettings settings;
  settings.localSide = 2;
  CommitOrderSession session(settings, game.Texts(), view, nullptr);
  Rule& rule = session.GetRule();
  EXPECT_EQ(rule.GetGod(0).controller, ControllerNone);
  EXPECT_EQ(rule.GetGod(1).controller, ControllerComputer);
  EXPECT_EQ(rule.GetGod(2).controller, ControllerLocal);
  EXPECT_EQ(session.OtherPlayer().GetGod(), 1);
  EXPECT_EQ(session.LocalPlayer().GetGod(), 2);
  EXPECT_EQ(GameFile(GameSession::kContinueFile), "") << "a new game saves at its first start of turn";

  ASSERT_TRUE(session.Update());
  EXPECT_EQ(World().Phase->value, PhaseStartTurn);
  const std::string saved = GameFile(GameSession::kContinueFile);
  EXPECT_NE(saved.find("NUMBER\tPhase = 1;"), std::string::npos);

  ASSERT_TRUE(RunToPhase(session, PhasePlanning));
  EXPECT_EQ(view.sounds, std::vector<uint32_t>{2});
  EXPECT_EQ(view.turnEnded, std::vector<bool>{false});
  // Planning waits for the player.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(session.Update());
  EXPECT_EQ(World().Phase->value, PhasePlanning);

  session.CommitPlan(2);
  EXPECT_EQ(session.done, (std::vector<int32_t>{1, 2})) << "the computer's god is done first";
  const uint64_t committed = RuleHash::Of(rule);
  session.CommitPlan(2);
  session.CommitPlan(1);
  EXPECT_EQ(RuleHash::Of(rule), committed) << "a second commit changes nothing";
  EXPECT_EQ(session.done.size(), 2u);

  ASSERT_TRUE(RunToPhase(session, PhaseStartTurn));
  EXPECT_EQ(World().Turn->value, 2);
  EXPECT_NE(GameFile(GameSession::kContinueFile), saved) << "the next turn's start saves again";
}

// Whole local games: the player's god is committed whenever it plans, the
// computer plans the other, and the game ends with its one notice.
TEST_F(GameSessionLocalTest, ALocalGamePlaysToItsEndWithItsNotice) {
  for (const char* scenario : {"SCENARIO\\sce_01.zdb", "SCENARIO\\sce_03.zdb"}) {
    SCOPED_TRACE(scenario);
    game.Load(scenario);
    view.notices.clear();
    auto session = game.Start(GameSettings{}, view);
    const int32_t maxSteps = (World().MaxTurn->value + 2) * 5;
    for (int32_t step = 0; step < maxSteps && World().Phase->value != PhaseGameOver; ++step) {
      if (World().Phase->value == PhasePlanning) session->CommitPlan(1);
      ASSERT_TRUE(session->Update());
    }
    ASSERT_EQ(World().Phase->value, PhaseGameOver);
    ASSERT_EQ(view.notices.size(), 1u);
    const int32_t side = Rule::GetPowerSide();
    const std::string name = *session->GetRule().GetGod(side).Name;
    std::string expected;
    if (World().Turn->value < World().MaxTurn->value)
      expected = StrFormat(AppTestGame::Text(184).c_str(), name);
    else if (side == 0)
      expected = AppTestGame::Text(186);
    else
      expected = StrFormat(AppTestGame::Text(185).c_str(), name);
    EXPECT_EQ(view.notices[0], expected);
    // After the end nothing moves any more.
    const uint64_t over = RuleHash::Of(session->GetRule());
    ASSERT_TRUE(session->Update());
    EXPECT_EQ(RuleHash::Of(session->GetRule()), over);
  }
}

}  // namespace
