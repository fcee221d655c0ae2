#include "game/autoplay/AutoGame.h"

#include "engine/core/ZEVException.h"
#include "game/ai/AIRuleAccess.h"
#include "game/rules/TurnPhase.h"

namespace {

std::unique_ptr<Rule> LoadedRule(uint32_t options) {
  auto rule = std::make_unique<Rule>(options);
  rule->InitScenario();
  return rule;
}

}  // namespace

AutoGame::AutoGame(TextSource texts, uint32_t options) : AutoGame(std::move(texts), LoadedRule(options)) {}

AutoGame::AutoGame(TextSource texts, std::unique_ptr<Rule> rule)
    : texts_(std::move(texts)), rule_(std::move(rule)), first_(*this), second_(*this) {
  first_.SetGod(1);
  second_.SetGod(2);
  for (int32_t god = 1; god <= 2; ++god) rule_->GetGod(god).controller = ControllerComputer;
}

AutoGame::~AutoGame() = default;

void AutoGame::CommitPlan(int32_t god) {
  if (god >= 0 && god < GodCount(*rule_)) rule_->GetGod(god).PlanDone = 1;
}

bool AutoGame::Step() {
  if (!rule_->Step()) return false;
  if (WorldPhase() == PhasePlanning) {
    for (AI* player : {&first_, &second_}) {
      player->Prepare();
      player->PlanTurn();
    }
  }
  return true;
}

bool AutoGame::IsOver() const { return WorldPhase() == PhaseGameOver; }

int32_t AutoGame::Winner() const { return Rule::GetPowerSide(); }

void AutoGame::PlayToEnd(const std::function<void(int32_t phase)>& onPhase) {
  // Four steps a turn, with room for the first step of a new game and for a
  // saved game's phase.
  const int64_t limit = (int64_t(WorldMaxTurn()) - WorldTurn() + 2) * 4 + 10;
  for (int64_t steps = 0; !IsOver(); ++steps) {
    if (steps > limit) ZEV_THROW(kExcCreateFailed, "対戦が終わらない(turn=%d, max=%d)", WorldTurn(), WorldMaxTurn());
    if (Step() && onPhase) onPhase(WorldPhase());
  }
}
