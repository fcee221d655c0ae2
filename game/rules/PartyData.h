#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/rules/BonusKind.h"
#include "game/rules/RuleLimits.h"
#include "game/rules/WeightedId.h"

// One party as the rules hold it: the 19 record fields and the values the
// party recalculation derives from them. A plain value; copies copy all.
struct PartyData {
  static constexpr size_t kMiracleCount = kMiracleKinds;
  static constexpr size_t kAppellationCount = kAppellationKinds;
  static constexpr size_t kSlayCount = kMonsterKinds;  // one count per monster kind
  static constexpr size_t kAreaCount = kAreaKinds;
  static constexpr size_t kSkillCount = kSkillKinds;

  uint32_t ID = 0;
  int32_t Align = 0;
  std::string Name;
  int32_t Area = 0;              // 0: not placed
  int32_t Tie = 0;               // morale, 0..100
  std::vector<uint32_t> Member;  // hero IDs, the leader first
  std::vector<uint32_t> Item;    // treasure kinds carried
  int32_t Order = 0;
  std::vector<int32_t> Miracle;      // per miracle: used on the party this turn
  std::vector<int32_t> Appellation;  // per appellation: held
  int32_t Age = 0;
  int32_t BtlCount = 0;
  int32_t KillCount = 0;
  int32_t ServiceCount = 0;
  int32_t MissionCount = 0;
  int32_t AdventureCount = 0;
  std::vector<int32_t> SlayCount;  // per monster kind
  std::vector<int32_t> AreaMove;   // per area: turns spent there
  uint32_t Option = 0;             // bit 0: the computer moves it

  std::set<uint32_t> NatureSet;
  std::array<int32_t, kSkillCount> SkillSum{};
  std::array<int32_t, kSkillCount> SkillBest{};
  WeightedIdList SkillList;
  std::vector<uint32_t> AppellationIds;
  int32_t QuestKind = 0;
  int32_t MemberLimit = 0;
  Bonuses Bonus{};
  Bonuses MiracleBonus{};
  int32_t Moved = 0;
  int32_t Acted = 0;
};
