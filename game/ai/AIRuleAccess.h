/*
 * Gives the computer player short inline reads over two sources: the Rule object passed in, for
 * table sizes, hero and party lists and skill rows, and the ZEVAppDBAcs singleton, for hero names,
 * world numbers and scenario arrays. Nothing is cached, so a result shows the data as it is at the
 * call. The references and pointers handed out lead into that data, so they must not be kept past
 * its lifetime.
 */
#pragma once
// The few ways the computer player reads the rule object's tables, lists and
// constants, in one place.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "game/rules/AlignSide.h"
#include "game/rules/EffectScript.h"
#include "game/rules/InPlay.h"
#include "game/rules/Rule.h"
#include "game/rules/WeightedId.h"
#include "game/rules/ZEVAppDBAcs.h"

// The reference is writable, so assigning through it changes the record; the array overload below
// gives read access only.
inline int32_t& Val(ZEVDBRecordNumber* rec) { return rec->value; }
inline const std::vector<int32_t>& Val(ZEVDBRecordNumberArray* rec) { return *rec; }

inline int32_t GodCount(Rule& r) { return int32_t(r.gods.size()); }
inline int32_t AreaCount(Rule& r) { return int32_t(r.areas.size()); }
inline int32_t RaceCount(Rule& r) { return int32_t(r.races.size()); }
inline int32_t ItemCount(Rule& r) { return int32_t(r.treasures.size()); }
inline int32_t FacilityCount(Rule& r) { return int32_t(r.facilities.size()); }
inline int32_t MonsterCount(Rule& r) { return int32_t(r.monsters.size()); }
inline int32_t JobCount(Rule& r) { return int32_t(r.jobs.size()); }
inline int32_t NatureCount(Rule& r) { return int32_t(r.natures.size()); }
inline int32_t MiracleCount(Rule& r) { return int32_t(r.miracles.size()); }
inline auto& Heroes(Rule& r) { return r.heroes; }
inline auto& Parties(Rule& r) { return r.parties; }

// The index is not range-checked: s must lie from 0 to r.skills.size() - 1.
inline const SkillRec& SkillRow(Rule& r, int32_t s) { return r.skills[size_t(s)]; }

inline const std::vector<std::string>& HeroNames(bool female) {
  ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  return female ? *acs.HERO_NAME_FEMALE : *acs.HERO_NAME_MALE;
}

inline int32_t WorldPhase() { return ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value; }
inline int32_t WorldTurn() { return ZEVAppDBAcs::GetInstance().SCEWORLD.Turn->value; }
inline int32_t WorldMaxTurn() { return ZEVAppDBAcs::GetInstance().SCEWORLD.MaxTurn->value; }
inline int32_t WorldPower() { return ZEVAppDBAcs::GetInstance().SCEWORLD.Power->value; }

// The scenario's facility, priority and miracle-plan arrays.
inline std::vector<const std::vector<int32_t>*> ScenarioArrays() {
  ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  // These point at the arrays themselves, not at copies; only the outer list is new at each call.
  return {acs.SCE_AREA_FACILITY, acs.SCE_FACILITY_PRI_W, acs.SCE_FACILITY_PRI_B, acs.SCE_MIRACLE_W, acs.SCE_MIRACLE_B};
}
