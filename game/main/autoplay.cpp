// tarvo-autoplay: whole games between two computer-planned gods, without a
// screen. Loads the game's data and a scenario, seeds the generator and lets
// the computer plan both gods every turn until the game ends, in the order
// of a local game whose player holds the first god (default god 1),
// checking the state after every phase. Exit code 1 when a game raised or
// broke a check.
//
//   tarvo-autoplay [--scenario FILE] [--seed N] [--games N] [--first GOD] [--trace]
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVException.h"
#include "engine/core/ZEVRandom.h"
#include "game/ai/AIRuleAccess.h"
#include "game/autoplay/AutoGame.h"
#include "game/autoplay/GameChecks.h"
#include "game/autoplay/GameFolder.h"
#include "game/autoplay/RuleHash.h"
#include "game/autoplay/ScenarioValues.h"
#include "game/rules/Report.h"
#include "game/rules/TurnPhase.h"
#include "platform/common/Files.h"
#include "platform/common/Text.h"

namespace {

struct Options {
  std::string scenario;
  uint32_t seed = 1;
  int32_t games = 1;
  int32_t first = 1;
  bool trace = false;
};

[[noreturn]] void Usage(const char* problem) {
  std::fprintf(stderr,
               "tarvo-autoplay: %s\nusage: tarvo-autoplay [--scenario FILE] [--seed N] [--games N] [--first GOD] "
               "[--trace]\n",
               problem);
  std::exit(2);
}

uint32_t ParseNumber(const char* text, const char* what, uint32_t low, uint32_t high = 0xFFFFFFFFu) {
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (!*text || *end || v < low || v > high) Usage(StrFormat("bad %s: %s", what, text).c_str());
  return uint32_t(v);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Usage(("missing value for " + arg).c_str());
      return argv[++i];
    };
    if (arg == "--scenario")
      o.scenario = value();
    else if (arg == "--seed")
      o.seed = ParseNumber(value(), "seed", 0);
    else if (arg == "--games")
      o.games = int32_t(std::min<uint32_t>(ParseNumber(value(), "game count", 1), 1'000'000));
    else if (arg == "--first")
      o.first = int32_t(ParseNumber(value(), "first god", 1, 2));
    else if (arg == "--trace")
      o.trace = true;
    else
      Usage(("unknown argument " + arg).c_str());
  }
  return o;
}

std::string Utf8(const std::string& cp932) { return plat::Cp932ToUtf8(cp932); }

int32_t InPlay(Rule& rule, int32_t god, bool parties) {
  const int32_t side = int32_t(GetAlignSide(Val(rule.GetGod(god).Align)));
  int32_t n = 0;
  if (parties) {
    for (const auto& p : Parties(rule)) n += p->Area != 0 && int32_t(GetAlignSide(p->Align)) == side;
  } else {
    for (const auto& h : Heroes(rule)) n += h->HP != 0 && int32_t(GetAlignSide(h->Align)) == side;
  }
  return n;
}

void PrintState(Rule& rule) {
  std::string line = StrFormat("turn %3d phase %d power %4d", WorldTurn(), WorldPhase(), WorldPower());
  for (int32_t g = 1; g <= 2; ++g) {
    const GodRec& god = rule.GetGod(g);
    line += StrFormat("  god%d reli %6d level %3d party %3d heroes %3d parties %2d", g, Val(god.ReliPt), Val(god.Level),
                      Val(god.PartyPt), InPlay(rule, g, false), InPlay(rule, g, true));
  }
  std::printf("%s  hash %016llx\n", line.c_str(), static_cast<unsigned long long>(RuleHash::Of(rule)));
}

// What a game showed: its end, and how often each kind of report record
// (indexed by its type, 1 to 12) was made.
struct Result {
  int32_t winner = -1;  // side, 0 draw, -1 failed
  int32_t turns = 0;
  bool byPower = false;  // ended before the last turn
  int32_t faults = 0;
  std::array<int64_t, 13> records{};
};

void CountRecords(Rule& rule, Result& r) {
  for (const auto& record : rule.report->Records())
    if (record->Type > 0 && record->Type < int32_t(r.records.size())) ++r.records[size_t(record->Type)];
}

// Plays the scenario now loaded.
Result PlayOne(const GameFolder& folder, uint32_t seed, const Options& options) {
  ZEVRandom::Seed(seed);
  AutoGame game([&folder](int32_t no) { return folder.Text(no); }, 0, options.first);
  Rule& rule = game.GetRule();
  Result r;
  game.PlayToEnd([&](int32_t phase) {
    // The report holds the last resolution and this start of turn while
    // planning, and the last resolution at the end.
    if (phase == PhasePlanning || phase == PhaseGameOver) CountRecords(rule, r);
    if (options.trace || phase == PhaseStartTurn || phase == PhaseGameOver) PrintState(rule);
    for (const std::string& fault : GameChecks::Faults(rule)) {
      std::printf("fault: %s\n", Utf8(fault).c_str());
      ++r.faults;
    }
  });
  r.winner = r.faults ? -1 : game.Winner();
  r.turns = WorldTurn();
  r.byPower = WorldTurn() < WorldMaxTurn() || WorldPower() <= -100 || WorldPower() >= 100;
  if (r.faults)
    std::printf("%d faults after %d turns\n", r.faults, r.turns);
  else if (r.winner == 0)
    std::printf("draw after %d turns\n", r.turns);
  else
    std::printf("winner: %s (side %d) after %d turns\n", Utf8(*rule.GetGod(r.winner).Name).c_str(), r.winner, r.turns);
  return r;
}

void PrintSummary(const std::vector<Result>& results) {
  int32_t wins[3] = {0, 0, 0};
  int32_t failed = 0, byPower = 0;
  std::vector<int32_t> lengths;
  std::array<int32_t, 13> gamesWith{};
  for (const Result& r : results) {
    if (r.winner < 0) {
      ++failed;
      continue;
    }
    ++wins[r.winner];
    byPower += r.byPower;
    lengths.push_back(r.turns);
    for (size_t t = 1; t < r.records.size(); ++t) gamesWith[t] += r.records[t] > 0;
  }
  std::printf("games %zu: side 1 won %d, side 2 won %d, draws %d, ended by power %d, failed %d\n", results.size(),
              wins[1], wins[2], wins[0], byPower, failed);
  if (lengths.empty()) return;
  std::sort(lengths.begin(), lengths.end());
  std::printf("length: median %d, range %d..%d turns\n", lengths[lengths.size() / 2], lengths.front(), lengths.back());
  static const char* const kinds[] = {
      "",         "level-ups", "retirements", "monsters made",   "finds",         "monster battles", "party battles",
      "services", "missions",  "adventures",  "treasures fired", "area miracles", "appellations"};
  std::string line = "games with:";
  for (size_t t = 1; t < gamesWith.size(); ++t) line += StrFormat(" %s %d", kinds[t], gamesWith[t]);
  std::printf("%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  // A scenario named from where the program was started, before the engine
  // makes the game folder the current one; otherwise it is looked up there.
  if (!options.scenario.empty() && std::filesystem::exists(options.scenario))
    options.scenario = plat::Utf8ToCp932(std::filesystem::absolute(options.scenario).string());
  std::vector<Result> results;
  try {
    const GameFolder folder;
    const std::string scenario = options.scenario.empty() ? folder.FirstScenario() : options.scenario;
    if (!plat::FileExists(scenario)) {
      std::fprintf(stderr, "tarvo-autoplay: no scenario file %s\n", Utf8(scenario).c_str());
      return 1;
    }
    // The file is parsed for the first game; the others start from its
    // values as parsed.
    std::optional<ScenarioValues> parsed;
    for (int32_t g = 0; g < options.games; ++g) {
      const uint32_t seed = options.seed + uint32_t(g);
      if (options.games > 1) std::printf("game %d, seed %u\n", g + 1, seed);
      try {
        if (parsed) {
          parsed->Restore();
        } else {
          folder.LoadScenario(scenario);
          parsed.emplace();
        }
        results.push_back(PlayOne(folder, seed, options));
      } catch (const ZEVException& e) {
        std::printf("game %d ended by exception %d: %s\n", g + 1, e.code, Utf8(e.message).c_str());
        results.push_back(Result{});
      }
    }
  } catch (const ZEVException& e) {
    std::fprintf(stderr, "tarvo-autoplay: %s\n", Utf8(e.message).c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarvo-autoplay: %s\n", e.what());
    return 1;
  }
  if (options.games > 1) PrintSummary(results);
  return std::any_of(results.begin(), results.end(), [](const Result& r) { return r.winner < 0; }) ? 1 : 0;
}
