#pragma once
// A whole game between two computer-planned gods, without a screen: the
// phases run as the game scene runs them in a local game, and at each
// planning phase god 1's computer player prepares, plans and commits, then
// god 2's. Used by the headless game program and the whole-game tests.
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
  // base and loads it.
  explicit AutoGame(TextSource texts, uint32_t options = 0);
  // Plays the game of a rule object that has loaded its scenario.
  AutoGame(TextSource texts, std::unique_ptr<Rule> rule);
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

  AI& Player(int32_t god) { return god == 1 ? first_ : second_; }

 private:
  TextSource texts_;
  std::unique_ptr<Rule> rule_;
  AI first_;
  AI second_;
};
