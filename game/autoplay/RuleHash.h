#pragma once
// A 64-bit digest of everything that makes the state of a game: the world
// values, the gods' and areas' scenario values and plan arrays, and every
// hero and party. Two games in the same state have the same digest; the
// headless game prints it each turn and the tests compare it.
#include <cstdint>

class Rule;

class RuleHash {
 public:
  static uint64_t Of(Rule& rule);
};
