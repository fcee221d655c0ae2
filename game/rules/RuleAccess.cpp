// The rule object's checked array entries, rule constants and table rows.
#include "engine/core/ZEVException.h"
#include "game/rules/Rule.h"
#include "game/rules/RuleIndexChecks.h"
#include "game/rules/RuleLimits.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

// The arrays were checked for their size at load, but a merged plan may
// replace a scenario array by one of another length.
int32_t& Entry(ZEVDBRecordNumberArray& array, int32_t index) {
  // The cast turns a negative index into a huge unsigned number, so the one comparison refuses
  // both ends, and an empty array refuses every index.
  if (static_cast<size_t>(index) >= array.size())
    ZEV_THROW(kExcInvalidRecord, "配列の範囲外(rname=%s, index=%d, size=%d)", array.FullName().c_str(), index,
              static_cast<int>(array.size()));
  return array[static_cast<size_t>(index)];
}

}  // namespace

// The array holds a run of kSkillKinds entries for each race, so race 2, skill 3 is entry 2 *
// kSkillKinds + 3. Both IDs are checked before the sum because Entry sees only the total: skill
// kSkillKinds of race 0 would pass there as skill 0 of race 1. The result is a reference, so
// assigning to it changes the table itself.
int32_t& Rule::GetRaceCapability(int32_t race, int32_t skill) {
  CheckRaceId(race);
  CheckSkillId(skill);
  return Entry(*ZEVAppDBAcs::GetInstance().RACE_CAPABILITY, race * kSkillKinds + skill);
}

int32_t& Rule::GetJobSkill(int32_t job, int32_t skill) {
  CheckJobId(job);
  CheckSkillId(skill);
  return Entry(*ZEVAppDBAcs::GetInstance().JOB_SKILL, job * kSkillKinds + skill);
}

int32_t& Rule::GetGroundMonster(int32_t ground, int32_t monster) {
  CheckGroundId(ground);
  CheckMonsterId(monster);
  return Entry(*ZEVAppDBAcs::GetInstance().GROUND_MONSTER, ground * kMonsterKinds + monster);
}

int32_t& Rule::GetAreaItem(int32_t area, int32_t item) {
  CheckAreaId(area);
  CheckItemId(item);
  return Entry(*ZEVAppDBAcs::GetInstance().AREA_ITEM, area * kItemKinds + item);
}

int32_t& Rule::GetRaceNature(int32_t race, int32_t nature) {
  CheckRaceId(race);
  CheckNatureId(nature);
  return Entry(*ZEVAppDBAcs::GetInstance().RACE_NATURE, race * kNatureKinds + nature);
}

int32_t& Rule::GetAreaFacility(int32_t area, int32_t facility) {
  CheckAreaId(area);
  CheckFacilityId(facility);
  return Entry(*ZEVAppDBAcs::GetInstance().SCE_AREA_FACILITY, area * kFacilityKinds + facility);
}

// CheckSideId turns away 0 first, since the choice below tests only for 1 and would hand side 0
// the _B array. Side 1 reads _W and side 2 reads _B, each laid out with kFacilityKinds entries per
// area.
int32_t& Rule::GetFacilityPri(int32_t side, int32_t area, int32_t facility) {
  CheckAreaId(area);
  CheckFacilityId(facility);
  CheckSideId(side);
  const ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  return Entry(side == 1 ? *acs.SCE_FACILITY_PRI_W : *acs.SCE_FACILITY_PRI_B, area * kFacilityKinds + facility);
}

int32_t& Rule::GetMiraclePlan(int32_t side, int32_t area, int32_t miracle) {
  CheckAreaId(area);
  CheckMiracleId(miracle);
  CheckSideId(side);
  const ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  return Entry(side == 1 ? *acs.SCE_MIRACLE_W : *acs.SCE_MIRACLE_B, area * kMiracleKinds + miracle);
}

int32_t Rule::Const(RuleConst c) { return ZEVAppDBAcs::GetInstance().Const(c); }

// Only the raise reaches for the table's directory, to name it.
void Rule::RaiseBadRow(Table name, int32_t index, size_t count) {
  const ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  // The order must follow Table, whose value indexes this list directly; a directory out of place
  // would put another table's name in the message.
  const ZEVDBRecordDirectory* const dirs[] = {acs.GOD,     acs.AREA, acs.RACE,   acs.ITEM,   acs.FACILITY,
                                              acs.MONSTER, acs.JOB,  acs.NATURE, acs.MIRACLE};
  ZEV_THROW(kExcInvalidRecord, "不正なテーブル行番号(rname=%s, index=%d, count=%d)",
            dirs[static_cast<size_t>(name)]->FullName().c_str(), index, static_cast<int>(count));
}
