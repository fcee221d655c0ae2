/*
 * Looks up the game's records by name in the data base and keeps typed pointers to them, so the
 * rules can reach a value without a search. LoadRecords does this in one pass through three small
 * helpers, two of which also refuse arrays that are too short or empty. It has to run before a
 * handle is used, and again after the scenario records have been replaced.
 */
#include "game/rules/ZEVAppDBAcs.h"

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"

// The function-local static is built once; storing its address lets later GetInstance calls skip
// this function.
ZEVAppDBAcs& ZEVAppDBAcs::Make() {
  static ZEVAppDBAcs instance;
  instance_ = &instance;
  return instance;
}

// The template is private and used only in this source file, so its definition can stay here.
template <class T>
T* ZEVAppDBAcs::Attach(const std::string& name) {
  return ZEVDBMng::GetInstance().AttachRecordAs<T>(name);
}

ZEVDBRecordNumberArray* ZEVAppDBAcs::AttachArray(const std::string& name, uint32_t minSize) {
  ZEVDBRecordNumberArray* array = Attach<ZEVDBRecordNumberArray>(name);
  // Only a lower bound: a longer array is accepted. The message carries the record name and both
  // sizes.
  if (array->size() < minSize)
    ZEV_THROW(kExcMalformed, "配列の要素数が不足(rname=%s, size=%d, min=%d)", name.c_str(),
              static_cast<int>(array->size()), static_cast<int>(minSize));
  return array;
}

// Names are drawn modulo the count, so an empty list is refused.
ZEVDBRecordStringArray* ZEVAppDBAcs::AttachNames(const std::string& name) {
  ZEVDBRecordStringArray* names = Attach<ZEVDBRecordStringArray>(name);
  if (names->empty()) ZEV_THROW(kExcMalformed, "配列の要素数が不足(rname=%s, size=%d, min=%d)", name.c_str(), 0, 1);
  return names;
}

void ZEVAppDBAcs::LoadRecords() {
  // The same index picks the slot and the name, so kRuleConstNames must keep the order of the
  // RuleConst values.
  for (uint32_t c = 0; c < RuleConstCount; ++c)
    EXPRULE[c] = Attach<ZEVDBRecordNumber>(std::string("userdb.EXPRULE.") + kRuleConstNames[c]);

  GOD = Attach<ZEVDBRecordDirectory>("userdb.GOD");
  AREA = Attach<ZEVDBRecordDirectory>("userdb.AREA");
  RACE = Attach<ZEVDBRecordDirectory>("userdb.RACE");
  GROUND = Attach<ZEVDBRecordDirectory>("userdb.GROUND");
  ITEM = Attach<ZEVDBRecordDirectory>("userdb.ITEM");
  FACILITY = Attach<ZEVDBRecordDirectory>("userdb.FACILITY");
  MONSTER = Attach<ZEVDBRecordDirectory>("userdb.MONSTER");
  JOB = Attach<ZEVDBRecordDirectory>("userdb.JOB");
  NATURE = Attach<ZEVDBRecordDirectory>("userdb.NATURE");
  SKILL = Attach<ZEVDBRecordDirectory>("userdb.SKILL");
  MIRACLE = Attach<ZEVDBRecordDirectory>("userdb.MIRACLE");
  APPELLATION = Attach<ZEVDBRecordDirectory>("userdb.APPELLATION");

  // Each minimum is the product of the two table sizes the array joins, except for HERO_LV_EXP,
  // which needs one entry per level up to kLevelMax. Raising a table size therefore also raises
  // the length the data must have.
  AREA_ITEM = AttachArray("userdb.AREA_ITEM", kAreaItemSize);
  GROUND_MONSTER = AttachArray("userdb.GROUND_MONSTER", kGroundMonsterSize);
  RACE_NATURE = AttachArray("userdb.RACE_NATURE", kRaceNatureSize);
  RACE_CAPABILITY = AttachArray("userdb.RACE_CAPABILITY", kRaceCapabilitySize);
  JOB_SKILL = AttachArray("userdb.JOB_SKILL", kJobSkillSize);
  HERO_LV_EXP = AttachArray("userdb.HERO_LV_EXP", kHeroLvExpSize);
  HERO_NAME_MALE = AttachNames("userdb.HERO_NAME_MALE");
  HERO_NAME_FEMALE = AttachNames("userdb.HERO_NAME_FEMALE");

  // From here on the records belong to the scenario. A failure in any attach leaves the handles
  // before it filled and those after it as they were, so the object is usable only once the whole
  // call has returned.
  const std::string world = "userdb.SCENARIO.SCEWORLD.";
  SCEWORLD.Type = Attach<ZEVDBRecordNumber>(world + "Type");
  SCEWORLD.Version = Attach<ZEVDBRecordNumber>(world + "Version");
  SCEWORLD.Name = Attach<ZEVDBRecordString>(world + "Name");
  SCEWORLD.Comment = Attach<ZEVDBRecordString>(world + "Comment");
  SCEWORLD.Power = Attach<ZEVDBRecordNumber>(world + "Power");
  SCEWORLD.Turn = Attach<ZEVDBRecordNumber>(world + "Turn");
  SCEWORLD.Phase = Attach<ZEVDBRecordNumber>(world + "Phase");
  SCEWORLD.MaxTurn = Attach<ZEVDBRecordNumber>(world + "MaxTurn");

  SCE_GOD = Attach<ZEVDBRecordDirectory>("userdb.SCENARIO.SCE_GOD");
  SCE_AREA = Attach<ZEVDBRecordDirectory>("userdb.SCENARIO.SCE_AREA");
  SCE_HERO = Attach<ZEVDBRecordDirectory>("userdb.SCENARIO.SCE_HERO");
  SCE_PARTY = Attach<ZEVDBRecordDirectory>("userdb.SCENARIO.SCE_PARTY");

  SCE_AREA_FACILITY = AttachArray("userdb.SCENARIO.SCE_AREA_FACILITY", kAreaFacilitySize);
  SCE_FACILITY_PRI_W = AttachArray("userdb.SCENARIO.SCE_FACILITY_PRI_W", kAreaFacilitySize);
  SCE_FACILITY_PRI_B = AttachArray("userdb.SCENARIO.SCE_FACILITY_PRI_B", kAreaFacilitySize);
  SCE_MIRACLE_W = AttachArray("userdb.SCENARIO.SCE_MIRACLE_W", kMiraclePlanSize);
  SCE_MIRACLE_B = AttachArray("userdb.SCENARIO.SCE_MIRACLE_B", kMiraclePlanSize);
}
