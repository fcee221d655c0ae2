#pragma once
// What must hold in a game between phases, as readable faults: the rules'
// own invariants of the state (RuleInvariants: IDs, ranges, party members,
// treasures), and that the recalculated values agree with it (each member
// names its party, no empty party stands in an area, the areas' party lists
// match where the parties stand). The headless game and the tests check it
// after every phase.
#include <string>
#include <vector>

class Rule;

class GameChecks {
 public:
  static std::vector<std::string> Faults(Rule& rule);
};
