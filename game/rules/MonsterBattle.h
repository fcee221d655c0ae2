#pragma once
#include <cstdint>

#include "game/rules/PartyBattle.h"

class Rule;
struct MonsterRec;

// A party's battle against the monster holding its area: the monster attacks
// AtkCount times a round, each time in the skill where it outclasses the
// party's best fresh hero the most. A slain monster gives the party
// experience and a slay count. Recorded as one TBtlMonster.
class MonsterBattle {
 public:
  explicit MonsterBattle(Rule& rule) : rule(rule) {}

  void Fight(int32_t area, uint32_t partyId);

  // The monster's value in a skill scaled by its remaining HP (at least 1
  // when the skill is positive).
  static int32_t EffectiveValue(const MonsterRec& monster, int32_t hp, int32_t skill);

 private:
  bool FightRound(int32_t round, BtlRound& out);
  bool FightExchange(BtlExchange& out);

  Rule& rule;
  int32_t area = 0;
  PartyData* party = nullptr;
  const MonsterRec* monster = nullptr;
  PartyBattle::HeroList heroes;
};
