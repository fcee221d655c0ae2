#pragma once
#include <cstdint>

// Kinds the rules index their tables and arrays by, and the clamps of the
// rule values.
constexpr int32_t kAreaKinds = 48;  // areas 1..47 are played
constexpr int32_t kRaceKinds = 16;
constexpr int32_t kJobKinds = 16;
constexpr int32_t kSkillKinds = 16;
constexpr int32_t kItemKinds = 16;
constexpr int32_t kFacilityKinds = 16;
constexpr int32_t kGroundKinds = 8;
constexpr int32_t kMonsterKinds = 32;
constexpr int32_t kMiracleKinds = 32;
constexpr int32_t kAppellationKinds = 32;
constexpr int32_t kNatureKinds = 128;
constexpr int32_t kGodCount = 3;

constexpr int32_t kLevelMax = 100;
constexpr int32_t kCountMax = 99999999;   // counts, ages, experience, HP, scale
constexpr int32_t kReliPtMax = 99999999;  // reliance points: -kReliPtMax..kReliPtMax
constexpr int32_t kNoFacility = 999;      // SCE_AREA_FACILITY entry of an absent facility

// The first hero and party IDs of each god (index: the god's ID; god 0, the
// neutral one, has none); a side's IDs run from its base to the base plus
// kPoolSpan.
constexpr uint32_t kPoolSpan = 4096;
constexpr uint32_t kHeroIdBase[kGodCount] = {0, 10000, 20000};
constexpr uint32_t kPartyIdBase[kGodCount] = {0, 30000, 40000};

inline int32_t Clamp(int32_t value, int32_t low, int32_t high) {
  return value < low ? low : value > high ? high : value;
}
