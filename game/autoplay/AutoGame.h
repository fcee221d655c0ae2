#pragma once
// A whole game between two computer-planned gods, without a screen, in the
// order of a local game: when planning begins both computer players take
// their snapshot; the first god (the player's in the game) plans its turn
// and commits, and its commit does what the game's does for the player's
// god: its computer player takes a new snapshot and moves the parties left
// to it, then the other god plans from the snapshot it took when planning
// began. No autosave, no folders. Used by the headless game program, the
// tests and the benchmarks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/ai/AI.h"
#include "game/ai/AIHost.h"

class AutoGame : public AIHost {
 public:
  using TextSource = std::function<std::string(int32_t)>;

  // Builds the rule object over the scenario now loaded into the game data
  // base and loads it. The first god (1 or 2) plans first every turn.
  explicit AutoGame(TextSource texts, uint32_t options = 0, int32_t firstGod = 1);
  // Plays the game of a rule object that has loaded its scenario.
  AutoGame(TextSource texts, std::unique_ptr<Rule> rule, int32_t firstGod = 1);
  ~AutoGame() override;

  Rule& GetRule() override { return *rule_; }
  void CommitPlan(int32_t god) override;
  std::string GetText(int32_t no) override { return texts_(no); }

  // One phase step with the reaction to a new phase; whether it changed.
  bool Step();
  // Steps until the game is over, calling back with the new phase after each
  // change (the computer players have planned when it is the planning
  // phase); raises when the game does not end within the scenario's turns.
  void PlayToEnd(const std::function<void(int32_t phase)>& onPhase = {});
  bool IsOver() const;
  // The side the world's power favours at the end, 0 for a draw.
  int32_t Winner() const;

  AI& Player(int32_t god) { return god == 1 ? god1_ : god2_; }
  int32_t FirstGod() const { return firstGod_; }

 private:
  TextSource texts_;
  std::unique_ptr<Rule> rule_;
  int32_t firstGod_;
  AI god1_;
  AI god2_;
};
