#pragma once
// One description per record kind of the scenario, save and plan files: the
// keys of a hero's, a party's or a god's records in file order, the kind of
// each (told by the member it fills), the member of the value record and
// what reading it checks. Creating, attaching, reading and writing
// (RecordBind) and the tests' comparisons walk the same description.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/db/ZEVDBRecord.h"
#include "engine/db/ZEVDBRecordNumber.h"

template <class Data>
struct RecordField {
  using Number = int32_t Data::*;
  using Unsigned = uint32_t Data::*;  // stored as the number's bits
  using Text = std::string Data::*;
  using Array = std::vector<int32_t> Data::*;
  using IdList = std::vector<uint32_t> Data::*;  // an empty list stands as {0}
  using Handle = ZEVDBRecordNumber* Data::*;     // a number the value record holds by handle
  using Member = std::variant<Number, Unsigned, Text, Array, IdList, Handle>;

  const char* key;
  Member member;
  // What a read checks: a number, or each entry of an ID list, in low..high
  // (nothing when low > high); an array of exactly `size` entries (0: any).
  int32_t low = 1;
  int32_t high = 0;
  size_t size = 0;
  // The ID: written, but read by whoever takes the entry, not into it.
  bool identity = false;

  RecordField(const char* k, Member m) : key(k), member(m) {}
  RecordField Range(int32_t lo, int32_t hi) const {
    RecordField f = *this;
    f.low = lo;
    f.high = hi;
    return f;
  }
  RecordField Size(size_t n) const {
    RecordField f = *this;
    f.size = n;
    return f;
  }
  RecordField Identity() const {
    RecordField f = *this;
    f.identity = true;
    return f;
  }

  bool Checked() const { return low <= high; }
  uint32_t Kind() const {
    if (std::holds_alternative<Text>(member)) return ZEV_DBREC_STRING;
    if (std::holds_alternative<Array>(member) || std::holds_alternative<IdList>(member)) return ZEV_DBREC_NUMBERARRAY;
    return ZEV_DBREC_NUMBER;
  }
};

// One lambda per member kind, for std::visit over a field's member.
template <class... F>
struct MemberVisitor : F... {
  using F::operator()...;
};

// The description of the record kind whose values a Data holds.
template <class Data>
std::span<const RecordField<Data>> FieldsOf();

struct HeroData;
struct PartyData;
struct GodRec;
template <>
std::span<const RecordField<HeroData>> FieldsOf<HeroData>();
template <>
std::span<const RecordField<PartyData>> FieldsOf<PartyData>();
// A god's points in a plan, and in the scenario (GodRec's scenario handles).
template <>
std::span<const RecordField<GodRec>> FieldsOf<GodRec>();
