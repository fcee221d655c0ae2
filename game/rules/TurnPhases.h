#pragma once
#include <cstdint>

#include "game/rules/TurnPhase.h"

class Rule;
struct AreaRec;
struct HeroData;
struct PartyData;

// The cycle of a turn: start (growth, treasure finds, monsters, morale,
// appellations, healing, retirements, level-ups), planning until both gods
// are done, resolution (area miracles, then per area battles and quests),
// end (the game ends on full Power or after the last turn). Both machines of
// a network game run the same steps from the same seed, so every loop order
// and random draw here is part of the behaviour.
class TurnPhases {
 public:
  explicit TurnPhases(Rule& rule) : rule(rule) {}

  // Runs at most one phase step; 1 when Phase changed.
  int Step();

  void StartTurn();
  void WaitPlans();
  void ResolveTurn();
  void EndTurn();

  int32_t GetPartyPtGain(int32_t god) const;
  int32_t GetPartyPtMax(int32_t god) const;
  // Heal percent on an area for a god's side (100 on its own side).
  int32_t GetHealRate(int32_t area, int32_t god) const;
  // HP each living member regains at the start of a turn; may be negative.
  int32_t GetPartyHeal(const PartyData& party) const;

 private:
  int32_t HealRateForAlign(int32_t area, int32_t align) const;
  void MovePower();
  void PayGods();
  void GrowAreas();
  void FindTreasures();
  void MakeMonsters();
  void HealMonsters();
  void RefreshParties();
  void GrantAppellations();
  bool EarnsAppellation(const PartyData& party, int32_t appellation) const;
  void HealAndRetireHeroes();
  void LevelUpHeroes();
  void ApplyAreaMiracles();
  bool MayWorkOnArea(int32_t god, int32_t miracle) const;
  void ApplyAreaMiracle(int32_t god, int32_t area, int32_t miracle);
  void ActInArea(AreaRec& area);

  Rule& rule;
};
