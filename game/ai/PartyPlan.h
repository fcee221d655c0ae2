#pragma once
// The computer player's copy of a placed party with what it computed for it.
#include <cstdint>
#include <vector>

#include "game/rules/PartyData.h"
#include "game/rules/WeightedId.h"

struct PartyPlan : PartyData {
  explicit PartyPlan(const PartyData& party) : PartyData(party) {}
  // As a new plan of the party, keeping the storage already held.
  void Reset(const PartyData& party) {
    static_cast<PartyData&>(*this) = party;
    Situation = 0;
    CurrentArea = HpPercent = LevelFactor = Need = Strength = TotalLevel = Threat = AreaValue = 0;
    MoveCandidates.clear();
    Route.clear();
    MiracleCandidates.clear();
  }
  enum : uint32_t {
    EnemyHere = 1u << 0,
    EnemyAndTreasure = 1u << 1,
    MonsterHere = 1u << 2,
    ServiceTarget = 1u << 3,
    MissionTarget = 1u << 4,
    AdventureTarget = 1u << 5,
  };
  uint32_t Situation = 0;
  int32_t CurrentArea = 0;
  int32_t HpPercent = 0;
  int32_t LevelFactor = 0;
  int32_t Need = 0;
  int32_t Strength = 0;
  int32_t TotalLevel = 0;
  int32_t Threat = 0;
  int32_t AreaValue = 0;
  std::vector<WeightedId> MoveCandidates;  // (area ID, weight)
  std::vector<int32_t> Route;              // from the target back to the next step
  std::vector<WeightedId> MiracleCandidates;
};
