#pragma once
// What must hold in a game between phases, as readable faults: IDs unique and
// in their side's range, party members living heroes that name their party,
// each hero in one party at most, the areas' party lists matching where the
// parties stand, each treasure in one place at most, and the clamps of the
// world, gods, areas, heroes and parties. The headless game and the tests
// check it after every phase.
#include <string>
#include <vector>

class Rule;

class GameChecks {
 public:
  static std::vector<std::string> Faults(Rule& rule);
};
