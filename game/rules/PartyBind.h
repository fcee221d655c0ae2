#pragma once
#include <string>

#include "engine/db/ZEVDBHandle.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "game/rules/PartyData.h"

// Counted handles to one party's 19 records (scenario, save or plan) while
// values move between them and a PartyData. The record key order differs
// from the PartyData field order.
class PartyBind {
 public:
  void Attach(const std::string& prefix);
  // Gives the handles back now, in key order; a second time raises -1 at
  // the first. Otherwise they go back when the bind goes.
  void Detach();
  // Registers the 19 records under the prefix, in key order, with empty
  // values (not attached).
  static void Create(const std::string& prefix);

  // Every value but the ID into the party. Array lengths and the values the
  // rules index by are checked first: -6 naming the record; the other
  // values are checked with the whole state (RuleInvariants). The one-element
  // list {0}, which stands for an empty list in a file, reads as empty.
  void Read(PartyData& party) const;
  // All 19 values, the ID included; an empty member or treasure list is
  // written as {0}, because the file cannot hold an empty array.
  void Write(const PartyData& party);
  // Creates, attaches and writes the party's records.
  static void Save(const std::string& prefix, const PartyData& party);

  ZEVDBHandle<ZEVDBRecordNumber> ID;
  ZEVDBHandle<ZEVDBRecordNumber> Align;
  ZEVDBHandle<ZEVDBRecordString> Name;
  ZEVDBHandle<ZEVDBRecordNumber> Area;
  ZEVDBHandle<ZEVDBRecordNumber> Order;
  ZEVDBHandle<ZEVDBRecordNumber> Tie;
  ZEVDBHandle<ZEVDBRecordNumberArray> Member;
  ZEVDBHandle<ZEVDBRecordNumberArray> Item;
  ZEVDBHandle<ZEVDBRecordNumberArray> Miracle;
  ZEVDBHandle<ZEVDBRecordNumberArray> Appellation;
  ZEVDBHandle<ZEVDBRecordNumber> Age;
  ZEVDBHandle<ZEVDBRecordNumber> BtlCount;
  ZEVDBHandle<ZEVDBRecordNumber> KillCount;
  ZEVDBHandle<ZEVDBRecordNumber> ServiceCount;
  ZEVDBHandle<ZEVDBRecordNumber> MissionCount;
  ZEVDBHandle<ZEVDBRecordNumber> AdventureCount;
  ZEVDBHandle<ZEVDBRecordNumberArray> SlayCount;
  ZEVDBHandle<ZEVDBRecordNumberArray> AreaMove;
  ZEVDBHandle<ZEVDBRecordNumber> Option;
};
