/*
 * Moves heroes, parties and gods between records and their data by walking a field table instead
 * of naming each record. FieldsOf gives the table, and Attach opens one handle per entry in the
 * same order, so index i means the same field in both; Read and Write depend on that. Create
 * registers the records, and Attach must run before any value moves.
 */
#include "game/rules/RecordBind.h"

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "game/rules/BindRecord.h"
#include "game/rules/GodRec.h"
#include "game/rules/HeroData.h"
#include "game/rules/PartyData.h"

namespace {

// A lone 0 is the stored form of an empty list, so it must not come back as an ID.
std::vector<uint32_t> ReadIdList(const ZEVDBRecordNumberArray& array) {
  if (array.size() == 1 && array[0] == 0) return {};
  return std::vector<uint32_t>(array.begin(), array.end());
}

void WriteIdList(ZEVDBRecordNumberArray& array, const std::vector<uint32_t>& ids) {
  if (ids.empty())
    array.assign(1, 0);
  else
    array.assign(ids.begin(), ids.end());
}

// Both bounds are inclusive. The raw record is tested, marker included, so a list that may be
// empty needs a low of 0 or less.
template <class Data>
void CheckEntries(const RecordField<Data>& f, const ZEVDBRecordNumberArray& list) {
  for (int32_t id : list)
    if (id < f.low || id > f.high)
      ZEV_THROW(kExcMalformed, "不正なデータ値(rname=%s, value=%d)", list.FullName().c_str(), id);
}

// The visitor picks the cast from the field's member type, and the casts are unchecked, so the
// record must be of the kind the field table declares. A Handle member is itself a pointer to a
// record: the value is stored through it, so the data must be bound beforehand.
template <class Data>
void ReadValue(const RecordField<Data>& f, const ZEVDBRecord& record, Data& data) {
  using F = RecordField<Data>;
  const auto number = [&]() -> const ZEVDBRecordNumber& { return static_cast<const ZEVDBRecordNumber&>(record); };
  const auto array = [&]() -> const ZEVDBRecordNumberArray& {
    return static_cast<const ZEVDBRecordNumberArray&>(record);
  };
  std::visit(
      MemberVisitor{
          [&](typename F::Number m) { data.*m = f.Checked() ? RequireRange(number(), f.low, f.high) : number().value; },
          [&](typename F::Unsigned m) { data.*m = static_cast<uint32_t>(number().value); },
          [&](typename F::Text m) { data.*m = static_cast<const ZEVDBRecordString&>(record); },
          [&](typename F::Array m) { data.*m = array(); },
          [&](typename F::IdList m) { data.*m = ReadIdList(array()); },
          [&](typename F::Handle m) { (data.*m)->value = number().value; },
      },
      f.member);
}

// The counterpart of ReadValue, without range checks. Unsigned values pass through int32_t and
// come back with the same 32 bits.
template <class Data>
void WriteValue(const RecordField<Data>& f, const Data& data, ZEVDBRecord& record) {
  using F = RecordField<Data>;
  const auto number = [&]() -> ZEVDBRecordNumber& { return static_cast<ZEVDBRecordNumber&>(record); };
  const auto array = [&]() -> ZEVDBRecordNumberArray& { return static_cast<ZEVDBRecordNumberArray&>(record); };
  std::visit(MemberVisitor{
                 [&](typename F::Number m) { number().value = data.*m; },
                 [&](typename F::Unsigned m) { number().value = static_cast<int32_t>(data.*m); },
                 [&](typename F::Text m) { static_cast<ZEVDBRecordString&>(record).assign(data.*m); },
                 [&](typename F::Array m) { array().assign((data.*m).begin(), (data.*m).end()); },
                 [&](typename F::IdList m) { WriteIdList(array(), data.*m); },
                 [&](typename F::Handle m) { number().value = (data.*m)->value; },
             },
             f.member);
}

}  // namespace

// Every array starts empty, so one with a fixed size satisfies Read only after Write has filled
// it.
template <class Data>
void RecordBind<Data>::Create(const std::string& prefix) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  for (const RecordField<Data>& f : FieldsOf<Data>()) {
    const std::string name = prefix + "." + f.key;
    switch (f.Kind()) {
      case ZEV_DBREC_STRING:
        db.NewRecord<ZEVDBRecordString>(name, 0u, std::string());
        break;
      case ZEV_DBREC_NUMBERARRAY:
        db.NewRecord<ZEVDBRecordNumberArray>(name, 0u, std::vector<int32_t>());
        break;
      default:
        db.NewRecord<ZEVDBRecordNumber>(name, 0u, 0);
        break;
    }
  }
}

template <class Data>
void RecordBind<Data>::Save(const std::string& prefix, const Data& data) {
  Create(prefix);
  RecordBind bind;
  bind.Attach(prefix);
  bind.Write(data);
}

// Old handles are cleared first; appending to them would shift the indexes away from the field
// table.
template <class Data>
void RecordBind<Data>::Attach(const std::string& prefix) {
  handles_.clear();
  for (const RecordField<Data>& f : FieldsOf<Data>()) handles_.emplace_back(prefix + "." + f.key, f.Kind());
}

// The released entries stay in handles_, so Attach has to run again before the next Read or Write.
template <class Data>
void RecordBind<Data>::Detach() {
  for (auto& handle : handles_) handle.Release();
}

// Array lengths and list entries are checked in full before anything is copied; single numbers are
// checked as they are copied, so a raise there leaves the data partly filled. Identity fields are
// skipped and keep the caller's value.
template <class Data>
void RecordBind<Data>::Read(Data& data) const {
  const auto fields = FieldsOf<Data>();
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].size != 0) RequireSize(static_cast<const ZEVDBRecordNumberArray&>(*handles_[i]), fields[i].size);
  for (size_t i = 0; i < fields.size(); ++i)
    if (std::holds_alternative<typename RecordField<Data>::IdList>(fields[i].member) && fields[i].Checked())
      CheckEntries(fields[i], static_cast<const ZEVDBRecordNumberArray&>(*handles_[i]));
  for (size_t i = 0; i < fields.size(); ++i)
    if (!fields[i].identity) ReadValue(fields[i], *handles_[i], data);
}

template <class Data>
void RecordBind<Data>::Write(const Data& data) {
  const auto fields = FieldsOf<Data>();
  for (size_t i = 0; i < fields.size(); ++i) WriteValue(fields[i], data, *handles_[i]);
}

// An unknown key gives the number of fields, one past the last valid index, so compare before
// using it.
template <class Data>
size_t RecordBind<Data>::IndexOf(std::string_view key) {
  const auto fields = FieldsOf<Data>();
  size_t i = 0;
  while (i < fields.size() && fields[i].key != key) ++i;
  return i;
}

// The member templates are defined in this .cpp, so a further data type needs its own line here or
// its users will not link.
template class RecordBind<HeroData>;
template class RecordBind<PartyData>;
template class RecordBind<GodRec>;
