#pragma once
// The computer player's copy of a hero with what it computed for it.
#include <array>
#include <cstdint>
#include <vector>

#include "game/rules/HeroData.h"
#include "game/rules/WeightedId.h"

struct HeroPlan : HeroData {
  explicit HeroPlan(const HeroData& hero) : HeroData(hero) {}
  // As a new plan of the hero, keeping the storage already held.
  void Reset(const HeroData& hero) {
    static_cast<HeroData&>(*this) = hero;
    Values = {};
    JobCandidates.clear();
  }
  // Per skill: the skill as a percentage of what is expected at its level.
  std::array<int32_t, 16> Values{};
  std::vector<WeightedId> JobCandidates;  // (job index, score)
};
