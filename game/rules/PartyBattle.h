#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/rules/Report.h"

class Rule;
struct HeroData;
struct PartyData;

// A battle between a party of each side standing in one area: up to
// BattleRound rounds, each opened by an initiative roll that decides which
// side picks the skill of every exchange. Fallen heroes leave play after the
// battle; the stronger robber may take a treasure. Recorded as one TBtlParty.
class PartyBattle {
 public:
  using HeroList = std::vector<HeroData*>;

  explicit PartyBattle(Rule& rule) : rule(rule) {}

  void Fight(int32_t area, uint32_t party1, uint32_t party2);

  // The hero's value in skill s scaled by its remaining HP; at least 1 when
  // the skill is positive, 0 otherwise.
  static int32_t EffectiveValue(const HeroData& hero, int32_t skill);
  // Of the fresh, living heroes the strongest in the skill (the later on a
  // tie); null when none is fresh and alive.
  static HeroData* PickBtlHero(const HeroList& heroes, int32_t skill);
  // One attack roll: a draw from 0 to the attack (at least 0..1).
  static int32_t Roll(int32_t attack);
  // A hero's attack in a skill: its value plus its party's support and morale.
  static int32_t HeroAttack(const HeroData& hero, const PartyData& party, int32_t skill);
  // Experience added within its clamp, the hero's derived values kept current.
  static void GainHeroExp(Rule& rule, HeroData& hero, int32_t amount);

 private:
  struct Side {
    PartyData* party = nullptr;
    HeroList heroes;
    bool survivor = false;
    int32_t fallenLevels = 0;
    int32_t fallenCount = 0;
  };

  void OpenSide(int32_t side, int32_t area, Report::BtlSide& rec);
  bool FightRound(int32_t round, BtlRound& out);
  bool FightExchange(int32_t first, BtlExchange& out);
  void Tally();
  void Rob(Report::TBtlParty& rec);

  Rule& rule;
  std::array<Side, 3> sides;  // index = side 1 or 2
};
