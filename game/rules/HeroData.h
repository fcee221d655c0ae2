#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/BonusKind.h"
#include "game/rules/RuleLimits.h"
#include "game/rules/WeightedId.h"

// One hero as the rules hold it: the 19 record fields and the values the
// hero recalculation derives from them. A plain value; copies copy all.
struct HeroData {
  static constexpr size_t kNatureCount = kNatureKinds;
  static constexpr size_t kSkillCount = kSkillKinds;
  static constexpr size_t kMiracleCount = kMiracleKinds;

  uint32_t ID = 0;
  int32_t Align = 0;
  std::string Name;
  int32_t Race = 0;
  int32_t Job = 0;
  int32_t HP = 0;  // 0: out of play (retired or fallen)
  int32_t MaxHP = 0;
  int32_t Level = 0;
  int32_t Exp = 0;
  int32_t Age = 0;
  int32_t RetireAge = 0;
  int32_t Gender = 0;  // 1 female
  int32_t Quest = 0;   // 0 service, 1 mission, 2 adventure
  int32_t Charisma = 0;
  int32_t Character = 0;
  std::vector<int32_t> Nature;      // kNatureCount flags
  std::vector<int32_t> Capability;  // per skill: percent chance of a growth try
  std::vector<int32_t> Skill;       // per skill: 0..100
  std::vector<int32_t> Miracle;     // per miracle: used on the hero this turn

  uint32_t PartyId = 0;
  std::vector<uint32_t> NatureIds;
  WeightedIdList SkillList;
  int32_t Acted = 0;
  Bonuses Bonus{};
};
