#pragma once
// Counted handles to one hero's, party's or god's records (scenario, save or
// plan) under a dotted prefix while values move between them and the value
// record, all driven by the record kind's description (RecordField).
#include <string>
#include <string_view>
#include <vector>

#include "engine/db/ZEVDBHandle.h"
#include "game/rules/GodRec.h"
#include "game/rules/HeroData.h"
#include "game/rules/PartyData.h"
#include "game/rules/RecordField.h"

template <class Data>
class RecordBind {
 public:
  // Registers the records under the prefix, in key order, each not const
  // and empty (0, "", no entries), not attached; the missing directories on
  // the way too.
  static void Create(const std::string& prefix);
  // Creates, attaches and writes the records of one value record.
  static void Save(const std::string& prefix, const Data& data);

  // Attaches the record of each key in key order; a missing key or one of
  // another kind raises -3, the keys before it going back with the bind.
  void Attach(const std::string& prefix);
  // Gives the handles back now, in key order; a second time raises -1 at the
  // first. Otherwise they go back when the bind goes.
  void Detach();

  // Every value but the ID into the value record. The array sizes, then the
  // entries of the ID lists, then the numbers the rules index by are checked
  // first, in key order: -6 naming the record. The other values are checked
  // with the whole state (RuleInvariants).
  void Read(Data& data) const;
  // Every value, the ID included.
  void Write(const Data& data);

  // The attached record of the key.
  template <class T>
  T& Record(std::string_view key) const {
    return static_cast<T&>(*handles_.at(IndexOf(key)));
  }
  int32_t Number(std::string_view key) const { return Record<ZEVDBRecordNumber>(key).value; }

 private:
  static size_t IndexOf(std::string_view key);

  std::vector<ZEVDBHandle<ZEVDBRecord>> handles_;
};

using HeroBind = RecordBind<HeroData>;
using PartyBind = RecordBind<PartyData>;
using GodBind = RecordBind<GodRec>;
