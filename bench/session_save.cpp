// The autosave and the plan (of the computer's god, which has the heroes) of
// a local game on the longest shipped scenario, at the start of turn 1, 50
// and 100 (the benchmark's argument; an earlier end of the game stops there):
// the time of a whole autosave (every hero and party written into the
// scenario, the scenario dumped as text and put in place) and of writing the
// plan as text, with their sizes. Run from anywhere with TARVO_GAME_DIR
// naming the generated game folder; the files go to a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "engine/core/ZEVRandom.h"
#include "engine/db/ZEVDBMng.h"
#include "game/app/GameSession.h"
#include "game/app/NetExchangeFile.h"
#include "game/autoplay/GameFolder.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhase.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "platform/common/Files.h"

namespace {

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

struct Game {
  GameView view;
  std::unique_ptr<GameSession> session;
};

GameFolder& Folder() {
  static GameFolder folder;
  return folder;
}

// Loads the scenario from the game folder, then works in a scratch folder.
void LoadInScratch() {
  static const std::string gameDir = (Folder(), plat::CurrentDir());
  static const std::string scenario = Folder().Scenarios().back();
  static char scratch[] = "/tmp/tarvo-bench-XXXXXX";
  static const bool made = mkdtemp(scratch) != nullptr;
  plat::ChangeDir(gameDir);
  Folder().LoadScenario(scenario);
  if (made) plat::ChangeDir(scratch);
}

std::unique_ptr<Game> GameAtTurn(int32_t turn) {
  LoadInScratch();
  ZEVRandom::Seed(1);
  auto game = std::make_unique<Game>();
  game->session = std::make_unique<GameSession>(
      GameSettings{}, [](int32_t no) { return Folder().Text(no); }, game->view, nullptr);
  while (World().Phase->value != PhaseGameOver &&
         (World().Turn->value < turn || World().Phase->value != PhaseStartTurn)) {
    if (World().Phase->value == PhasePlanning) game->session->CommitPlan(1);
    game->session->Update();
  }
  return game;
}

void SetCounters(benchmark::State& state, Game& game, size_t bytes) {
  state.counters["turn"] = double(World().Turn->value);
  state.counters["heroes"] = double(game.session->GetRule().heroes.size());
  state.counters["parties"] = double(game.session->GetRule().parties.size());
  state.counters["bytes"] = double(bytes);
}

void BM_Autosave(benchmark::State& state) {
  auto game = GameAtTurn(int32_t(state.range(0)));
  for (auto _ : state) game->session->SaveContinue();
  SetCounters(state, *game, NetExchangeFile::ReadBytes(GameSession::kContinueFile).size());
}
BENCHMARK(BM_Autosave)->Arg(1)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PlanText(benchmark::State& state) {
  auto game = GameAtTurn(int32_t(state.range(0)));
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  size_t bytes = 0;
  for (auto _ : state) {
    game->session->GetRule().WritePlan(2);  // the computer's god, which has heroes
    bytes = db.DumpTextString("send").size();
    db.DeleteRecord("send", false);
  }
  SetCounters(state, *game, bytes);
}
BENCHMARK(BM_PlanText)->Arg(1)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
