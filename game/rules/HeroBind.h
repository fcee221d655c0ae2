#pragma once
#include <string>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "game/rules/HeroData.h"

// Counted handles to one hero's 19 records (scenario, save or plan) while
// values move between them and a HeroData.
class HeroBind {
 public:
  void Attach(const std::string& prefix);
  void Detach();
  // Registers the 19 records under the prefix, in key order, with empty
  // values (not attached).
  static void Create(const std::string& prefix);

  // Every value but the ID into the hero. Array lengths and the values the
  // rules index by are checked first: -6 naming the record; the other
  // values are checked with the whole state (RuleInvariants).
  void Read(HeroData& hero) const;
  // All 19 values, the ID included.
  void Write(const HeroData& hero);
  // Creates, attaches, writes and detaches the hero's records.
  static void Save(const std::string& prefix, const HeroData& hero);

  ZEVDBRecordNumber* ID = nullptr;
  ZEVDBRecordNumber* Align = nullptr;
  ZEVDBRecordString* Name = nullptr;
  ZEVDBRecordNumber* Race = nullptr;
  ZEVDBRecordNumber* Job = nullptr;
  ZEVDBRecordNumber* HP = nullptr;
  ZEVDBRecordNumber* MaxHP = nullptr;
  ZEVDBRecordNumber* Level = nullptr;
  ZEVDBRecordNumber* Exp = nullptr;
  ZEVDBRecordNumber* Age = nullptr;
  ZEVDBRecordNumber* RetireAge = nullptr;
  ZEVDBRecordNumber* Gender = nullptr;
  ZEVDBRecordNumber* Quest = nullptr;
  ZEVDBRecordNumber* Charisma = nullptr;
  ZEVDBRecordNumber* Character = nullptr;
  ZEVDBRecordNumberArray* Nature = nullptr;
  ZEVDBRecordNumberArray* Capability = nullptr;
  ZEVDBRecordNumberArray* Skill = nullptr;
  ZEVDBRecordNumberArray* Miracle = nullptr;
};
