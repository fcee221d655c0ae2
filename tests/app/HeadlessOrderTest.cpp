// The headless game plans in the game's own order: a local game run by the
// game core, whose player's god is planned by the computer player as soon as
// planning begins, goes through the same states as the headless game with
// that god first, on every shipped scenario and for either side.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/ZEVRandom.h"
#include "game/autoplay/AutoGame.h"
#include "game/autoplay/RuleHash.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/app/AppTestGame.h"
#include "tests/support/TestGameDir.h"

namespace {

constexpr uint32_t kSeed = 11;

int32_t Phase() { return ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value; }

// The digest of the state after every change of phase.
std::vector<uint64_t> HeadlessGame(int32_t firstGod) {
  ZEVRandom::Seed(kSeed);
  AutoGame game(AppTestGame::Text, 0, firstGod);
  std::vector<uint64_t> hashes;
  game.PlayToEnd([&](int32_t) { hashes.push_back(RuleHash::Of(game.GetRule())); });
  return hashes;
}

std::vector<uint64_t> CoreGame(const AppTestGame& game, int32_t localSide, size_t maxPhases) {
  ZEVRandom::Seed(kSeed);
  GameView view;
  GameSettings settings;
  settings.localSide = localSide;
  const auto session = game.Start(settings, view);
  std::vector<uint64_t> hashes;
  for (int32_t phase = Phase(); phase != PhaseGameOver && hashes.size() <= maxPhases;) {
    if (!session->Update()) ADD_FAILURE() << "the local game left";
    if (Phase() == phase) continue;
    phase = Phase();
    if (phase == PhasePlanning) {
      session->LocalPlayer().PlanTurn();
      session->CommitPlan(localSide);
    }
    hashes.push_back(RuleHash::Of(session->GetRule()));
  }
  return hashes;
}

class HeadlessOrder : public ::testing::TestWithParam<std::tuple<std::string, int32_t>> {};

TEST_P(HeadlessOrder, TheGameCoreGoesThroughTheHeadlessGamesStates) {
  const auto& [name, side] = GetParam();
  const AppTestGame game;
  game.Load("SCENARIO\\" + name);
  const std::vector<uint64_t> headless = HeadlessGame(side);
  game.Load("SCENARIO\\" + name);
  const std::vector<uint64_t> core = CoreGame(game, side, headless.size());
  ASSERT_FALSE(headless.empty());
  EXPECT_EQ(core, headless);
}

INSTANTIATE_TEST_SUITE_P(Shipped, HeadlessOrder,
                         ::testing::Combine(::testing::ValuesIn(ShippedScenarioNames()), ::testing::Values(1, 2)),
                         [](const auto& info) {
                           const std::string& name = std::get<0>(info.param);
                           return name.substr(0, name.find('.')) + "_side" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
