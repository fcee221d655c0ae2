/*
 * Refuses an index outside its kind's range before it is used to address a table. The checks named
 * for a kind pass its bound and label to CheckKindId, which does the comparing; the side check
 * stands apart and tests only for 0.
 */
#include "game/rules/RuleIndexChecks.h"

#include "engine/core/ZEVException.h"
#include "game/rules/RuleLimits.h"

// With max 10, ids 0 to 9 pass; 10 fails, and so does -1, which compares as 4294967295.
void CheckKindId(int32_t id, int32_t max, const char* kind) {
  if (static_cast<uint32_t>(id) >= static_cast<uint32_t>(max))
    ZEV_THROW(kExcInvalidRecord, "不正な%sID(id=%d, max=%d)", kind, id, max);
}

void CheckAreaId(int32_t area) { CheckKindId(area, kAreaKinds, "エリア"); }

void CheckRaceId(int32_t race) { CheckKindId(race, kRaceKinds, "種族"); }

void CheckJobId(int32_t job) { CheckKindId(job, kJobKinds, "職業"); }

void CheckSkillId(int32_t skill) { CheckKindId(skill, kSkillKinds, "スキル"); }

void CheckItemId(int32_t item) { CheckKindId(item, kItemKinds, "神器"); }

void CheckFacilityId(int32_t facility) { CheckKindId(facility, kFacilityKinds, "施設"); }

void CheckGroundId(int32_t ground) { CheckKindId(ground, kGroundKinds, "地勢"); }

void CheckMonsterId(int32_t monster) { CheckKindId(monster, kMonsterKinds, "魔物"); }

void CheckMiracleId(int32_t miracle) { CheckKindId(miracle, kMiracleKinds, "奇跡"); }

void CheckNatureId(int32_t nature) { CheckKindId(nature, kNatureKinds, "特性"); }

void CheckSideId(int32_t side) {
  if (side == 0) ZEV_THROW(kExcInvalidRecord, "不正な属性");
}
