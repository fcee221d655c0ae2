#pragma once
#include <string>

#include "engine/db/ZEVDBHandle.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "game/rules/HeroData.h"

// Counted handles to one hero's 19 records (scenario, save or plan) while
// values move between them and a HeroData.
class HeroBind {
 public:
  void Attach(const std::string& prefix);
  // Gives the handles back now, in key order; a second time raises -1 at
  // the first. Otherwise they go back when the bind goes.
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
  // Creates, attaches and writes the hero's records.
  static void Save(const std::string& prefix, const HeroData& hero);

  ZEVDBHandle<ZEVDBRecordNumber> ID;
  ZEVDBHandle<ZEVDBRecordNumber> Align;
  ZEVDBHandle<ZEVDBRecordString> Name;
  ZEVDBHandle<ZEVDBRecordNumber> Race;
  ZEVDBHandle<ZEVDBRecordNumber> Job;
  ZEVDBHandle<ZEVDBRecordNumber> HP;
  ZEVDBHandle<ZEVDBRecordNumber> MaxHP;
  ZEVDBHandle<ZEVDBRecordNumber> Level;
  ZEVDBHandle<ZEVDBRecordNumber> Exp;
  ZEVDBHandle<ZEVDBRecordNumber> Age;
  ZEVDBHandle<ZEVDBRecordNumber> RetireAge;
  ZEVDBHandle<ZEVDBRecordNumber> Gender;
  ZEVDBHandle<ZEVDBRecordNumber> Quest;
  ZEVDBHandle<ZEVDBRecordNumber> Charisma;
  ZEVDBHandle<ZEVDBRecordNumber> Character;
  ZEVDBHandle<ZEVDBRecordNumberArray> Nature;
  ZEVDBHandle<ZEVDBRecordNumberArray> Capability;
  ZEVDBHandle<ZEVDBRecordNumberArray> Skill;
  ZEVDBHandle<ZEVDBRecordNumberArray> Miracle;
};
