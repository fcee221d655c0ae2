#pragma once
// The game's cache of record handles into "userdb": the rule constants, the
// master tables and arrays, and the values of the scenario being played.
// Every reader reads and writes the records in place.
//
// Contract:
// - Owns nothing: the records are the data base manager's. One object per
//   process (GetInstance), destroyed at exit.
// - The handles are empty until LoadRecords. The master handles stay valid
//   while "userdb" stays loaded; the scenario handles until set-up deletes
//   "userdb.SCENARIO" for the next game, after which they dangle until the
//   next LoadRecords fills them again.
// - Locks: LoadRecords attaches each record once per call and nothing gives
//   the locks back; the forced deletion of the old scenario takes its
//   records with their locks, and the master records' counts only grow.
// - Main thread only.
// - LoadRecords raises -3 for a key missing or of another kind, -6 for an
//   array too short for its index formula or an empty name list, -1 for a
//   lock count at its limit.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/ZEVBase.h"
#include "engine/db/ZEVDBRecordDirectory.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "game/rules/RuleConst.h"
#include "game/rules/RuleLimits.h"

// The eight world values of "userdb.SCENARIO.SCEWORLD".
struct SceWorld {
  ZEVDBRecordNumber* Type = nullptr;
  ZEVDBRecordNumber* Version = nullptr;
  ZEVDBRecordString* Name = nullptr;
  ZEVDBRecordString* Comment = nullptr;
  ZEVDBRecordNumber* Power = nullptr;
  ZEVDBRecordNumber* Turn = nullptr;
  ZEVDBRecordNumber* Phase = nullptr;
  ZEVDBRecordNumber* MaxTurn = nullptr;
};

class ZEVAppDBAcs : public ZEVBase {
 public:
  // Entries the fixed-size arrays must hold (their index formulas reach that far).
  static constexpr uint32_t kAreaItemSize = kAreaKinds * kItemKinds;
  static constexpr uint32_t kGroundMonsterSize = kGroundKinds * kMonsterKinds;
  static constexpr uint32_t kRaceNatureSize = kRaceKinds * kNatureKinds;
  static constexpr uint32_t kRaceCapabilitySize = kRaceKinds * kSkillKinds;
  static constexpr uint32_t kJobSkillSize = kJobKinds * kSkillKinds;
  static constexpr uint32_t kHeroLvExpSize = kLevelMax;
  static constexpr uint32_t kAreaFacilitySize = kAreaKinds * kFacilityKinds;
  static constexpr uint32_t kMiraclePlanSize = kAreaKinds * kMiracleKinds;

  // Built on first use; the rules read it at every step, so later calls
  // take a plain pointer instead of the guarded first-use check.
  static ZEVAppDBAcs& GetInstance() { return instance_ ? *instance_ : Make(); }

  ZEVAppDBAcs() = default;
  ~ZEVAppDBAcs() override = default;
  ZEVAppDBAcs(const ZEVAppDBAcs&) = delete;
  ZEVAppDBAcs& operator=(const ZEVAppDBAcs&) = delete;

  // Attaches all 83 records of the scenario just parsed into "userdb" and of
  // the master data. An array too short for its index formula is refused
  // here, naming the record, so no accessor can read past its end.
  void LoadRecords();

  // The value of a rule constant.
  int32_t Const(RuleConst c) const { return EXPRULE[c]->value; }

  std::array<ZEVDBRecordNumber*, RuleConstCount> EXPRULE{};

  ZEVDBRecordDirectory* GOD = nullptr;
  ZEVDBRecordDirectory* AREA = nullptr;
  ZEVDBRecordDirectory* RACE = nullptr;
  ZEVDBRecordDirectory* GROUND = nullptr;
  ZEVDBRecordDirectory* ITEM = nullptr;
  ZEVDBRecordDirectory* FACILITY = nullptr;
  ZEVDBRecordDirectory* MONSTER = nullptr;
  ZEVDBRecordDirectory* JOB = nullptr;
  ZEVDBRecordDirectory* NATURE = nullptr;
  ZEVDBRecordDirectory* SKILL = nullptr;
  ZEVDBRecordDirectory* MIRACLE = nullptr;
  ZEVDBRecordDirectory* APPELLATION = nullptr;

  ZEVDBRecordNumberArray* AREA_ITEM = nullptr;
  ZEVDBRecordNumberArray* GROUND_MONSTER = nullptr;
  ZEVDBRecordNumberArray* RACE_NATURE = nullptr;
  ZEVDBRecordNumberArray* RACE_CAPABILITY = nullptr;
  ZEVDBRecordNumberArray* JOB_SKILL = nullptr;
  ZEVDBRecordNumberArray* HERO_LV_EXP = nullptr;
  ZEVDBRecordStringArray* HERO_NAME_MALE = nullptr;
  ZEVDBRecordStringArray* HERO_NAME_FEMALE = nullptr;

  SceWorld SCEWORLD;

  ZEVDBRecordDirectory* SCE_GOD = nullptr;
  ZEVDBRecordDirectory* SCE_AREA = nullptr;
  ZEVDBRecordDirectory* SCE_HERO = nullptr;
  ZEVDBRecordDirectory* SCE_PARTY = nullptr;

  ZEVDBRecordNumberArray* SCE_AREA_FACILITY = nullptr;
  ZEVDBRecordNumberArray* SCE_FACILITY_PRI_W = nullptr;
  ZEVDBRecordNumberArray* SCE_FACILITY_PRI_B = nullptr;
  ZEVDBRecordNumberArray* SCE_MIRACLE_W = nullptr;
  ZEVDBRecordNumberArray* SCE_MIRACLE_B = nullptr;

 private:
  static ZEVAppDBAcs& Make();
  static inline ZEVAppDBAcs* instance_ = nullptr;

  template <class T>
  static T* Attach(const std::string& name);
  static ZEVDBRecordNumberArray* AttachArray(const std::string& name, uint32_t minSize);
  static ZEVDBRecordStringArray* AttachNames(const std::string& name);
};
