/*
 * Drives a rule object and two computer players through the phases of a game. Step advances the
 * rules and, on entering planning, lets the first god plan and commit; that commit makes the other
 * god plan and commit in turn. The players reach the rules and the commit through this object,
 * which is their host.
 */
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

AutoGame::AutoGame(TextSource texts, uint32_t options, int32_t firstGod)
    : AutoGame(std::move(texts), LoadedRule(options), firstGod) {}

AutoGame::AutoGame(TextSource texts, std::unique_ptr<Rule> rule, int32_t firstGod)
    : texts_(std::move(texts)), rule_(std::move(rule)), firstGod_(firstGod), god1_(*this), god2_(*this) {
  if (firstGod_ != 1 && firstGod_ != 2) ZEV_THROW(kExcInvalidRecord, "不正な神ID(id=%d)", firstGod_);
  god1_.SetGod(1);
  god2_.SetGod(2);
  // Both gods are set to computer control, whatever the loaded scenario gave them.
  for (int32_t god = 1; god <= 2; ++god) rule_->GetGod(god).controller = ControllerComputer;
}

AutoGame::~AutoGame() = default;

void AutoGame::CommitPlan(int32_t god) {
  if (god < 0 || god >= GodCount(*rule_)) return;
  GodRec& g = rule_->GetGod(god);
  // A second commit does nothing, so it does not matter whether a player has already committed
  // through the host.
  if (g.PlanDone) return;
  if (god == firstGod_) {
    AI& first = Player(god);
    first.Prepare();
    first.PlanAutoMoves();
    // Gives the opponent: 3 - 1 = 2 and 3 - 2 = 1. Its commit skips this branch, so the recursion
    // is one level deep.
    const int32_t other = 3 - god;
    Player(other).PlanTurn();
    // A god the computer could not plan at all must not hold the turn up.
    CommitPlan(other);
  }
  g.PlanDone = 1;
}

bool AutoGame::Step() {
  if (!rule_->Step()) return false;
  if (WorldPhase() == PhasePlanning) {
    god1_.Prepare();
    god2_.Prepare();
    Player(firstGod_).PlanTurn();
    CommitPlan(firstGod_);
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
