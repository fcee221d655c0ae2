// The computer player's costs on the shipped scenarios: whole games between
// two computer-planned gods in the game's order (one iteration is the game
// of seed 1; the counter gives turns per second), and, in a game of the
// first scenario still running when planning begins on the turn given (the
// first seed from 1 whose game gets there), the snapshot with the
// statistics and the forecast of the other side (what every end-turn click
// costs) and the member candidates of a new party among eight free heroes
// (one trial recalculation per free hero).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/core/ZEVRandom.h"
#include "game/ai/AIRuleAccess.h"
#include "game/autoplay/AutoGame.h"
#include "game/rules/TurnPhase.h"

namespace {

constexpr uint32_t kSeedsTried = 100;
constexpr int kFreeHeroes = 8;

std::unique_ptr<AutoGame> NewGame(const std::string& scenario, uint32_t seed) {
  bench::Folder().LoadScenario(scenario);
  ZEVRandom::Seed(seed);
  return std::make_unique<AutoGame>([](int32_t no) { return bench::Folder().Text(no); });
}

// The game at the beginning of planning on the turn, before either god has
// planned; null when no seed tried gets there.
std::unique_ptr<AutoGame> GameAtPlanning(int32_t turn, uint32_t& seed) {
  for (seed = 1; seed <= kSeedsTried; ++seed) {
    auto game = NewGame(bench::Folder().FirstScenario(), seed);
    while (!game->IsOver() && (WorldTurn() < turn || WorldPhase() != PhaseStartTurn)) game->Step();
    if (game->IsOver()) continue;
    game->GetRule().Step();  // the start of the turn, without the planning
    return game;
  }
  return nullptr;
}

void SetCounters(benchmark::State& state, Rule& rule, uint32_t seed) {
  state.counters["heroes"] = double(Heroes(rule).size());
  state.counters["parties"] = double(Parties(rule).size());
  state.counters["seed"] = double(seed);
}

// A whole game on scenario N (the argument, from 0).
void BM_WholeGame(benchmark::State& state) {
  const std::string scenario = bench::Folder().Scenarios().at(size_t(state.range(0)));
  int64_t turns = 0;
  for (auto _ : state) {
    auto game = NewGame(scenario, 1);
    game->PlayToEnd();
    turns += WorldTurn();
  }
  state.counters["turns"] = benchmark::Counter(double(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_SnapshotAndForecast(benchmark::State& state) {
  uint32_t seed = 0;
  auto game = GameAtPlanning(int32_t(state.range(0)), seed);
  if (!game) return state.SkipWithError("no game of the seeds tried gets to that turn");
  for (auto& party : Parties(game->GetRule())) party->Option = 0;  // nothing moves
  AI& ai = game->Player(1);
  for (auto _ : state) {
    ai.Prepare();
    ai.PlanAutoMoves();
  }
  SetCounters(state, game->GetRule(), seed);
}
BENCHMARK(BM_SnapshotAndForecast)->Arg(5)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_MemberCandidates(benchmark::State& state) {
  uint32_t seed = 0;
  auto game = GameAtPlanning(int32_t(state.range(0)), seed);
  if (!game) return state.SkipWithError("no game of the seeds tried gets to that turn");
  Rule& rule = game->GetRule();
  GodRec& god = rule.GetGod(1);
  if (god.JobFilter.empty()) return state.SkipWithError("the god can make no hero");
  const uint32_t key = *god.JobFilter.begin();
  std::vector<uint32_t> free;
  for (int i = 0; i < kFreeHeroes; ++i) {
    god.ReliPt->value = 99999999;
    free.push_back(rule.MakeHero(1, "hero", int32_t(key & 0xFFFF), int32_t(key >> 16), i % 2, i % 3, 0));
  }
  AI& ai = game->Player(1);
  ai.Prepare();
  GodPlan& own = *ai.FindOwnGodPlan();
  PartyData trial;  // a new party led by the first free hero
  trial.Member = {free.front()};
  rule.RecalcParty(&trial);
  for (auto _ : state) {
    ai.ListPartyMemberCandidates(own, trial);
    benchmark::DoNotOptimize(own.MemberCandidates.data());
  }
  SetCounters(state, rule, seed);
  state.counters["candidates"] = double(own.MemberCandidates.size());
}
BENCHMARK(BM_MemberCandidates)->Arg(5)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
