#pragma once
// The computer player's statistics and candidate lists for one god.
#include <array>
#include <cstdint>
#include <vector>

#include "game/rules/WeightedId.h"

struct GodPlan {
  int32_t GodId = 0;
  uint32_t PowerMiracle = 0;  // a Power miracle is within the god's level
  int32_t Level = 0;          // sum of the levels of the side's heroes
  std::array<int32_t, 16> SkillSums{};
  std::array<int32_t, 16> SkillWeights{};
  std::array<int32_t, 16> RaceCounts{};
  std::array<int32_t, 16> RaceWeights{};
  std::array<int32_t, 16> JobCounts{};
  std::array<int32_t, 16> JobWeights{};
  std::vector<WeightedId> HeroMakeCandidates;  // id: JobFilter key
  std::vector<WeightedId> LeaderCandidates;    // id: index of a hero plan
  std::vector<WeightedId> MemberCandidates;    // id: index of a hero plan
  std::vector<WeightedId> AreaCandidates;      // id: area ID
};
