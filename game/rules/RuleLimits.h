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
constexpr int32_t kNoFacility = 999;
constexpr uint32_t kPoolSpan = 4096;  // IDs of one side's heroes (or parties) from the god's base  // SCE_AREA_FACILITY
                                      // entry of an absent facility

inline int32_t Clamp(int32_t value, int32_t low, int32_t high) {
  return value < low ? low : value > high ? high : value;
}
