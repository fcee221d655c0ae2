/*
 * Compares the records of two managers in two ways and names the first difference found.
 * TreeDifference walks down from a name and matches children by full name, so the managers may
 * number their records differently. StateDifference walks the numbers themselves and so demands
 * equal numbering as well. Both leave kinds and plain values to SameRecord and handle a
 * directory's children on their own.
 */
#include "tools/support/DbTreeCompare.h"

#include <vector>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"

namespace {

// Casts down to the record class, then up to its Value base, so that Value's own == runs. The
// first cast is unchecked: both records must already be known to be a T.
template <class T, class Value>
bool SameValue(const ZEVDBRecord& a, const ZEVDBRecord& b) {
  return static_cast<const Value&>(static_cast<const T&>(a)) == static_cast<const Value&>(static_cast<const T&>(b));
}

// Same kind and value; a directory's children are compared by the caller.
bool SameRecord(const ZEVDBRecord& a, const ZEVDBRecord& b) {
  // Must come first, since the switch casts b by the kind of a.
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ZEV_DBREC_NUMBER:
      return static_cast<const ZEVDBRecordNumber&>(a).value == static_cast<const ZEVDBRecordNumber&>(b).value;
    case ZEV_DBREC_STRING:
      return SameValue<ZEVDBRecordString, std::string>(a, b);
    case ZEV_DBREC_NUMBERARRAY:
      return SameValue<ZEVDBRecordNumberArray, std::vector<int32_t>>(a, b);
    case ZEV_DBREC_STRINGARRAY:
      return SameValue<ZEVDBRecordStringArray, std::vector<std::string>>(a, b);
    default:
      return true;
  }
}

}  // namespace

std::string TreeDifference(ZEVDBMng& a, ZEVDBMng& b, const std::string& name) {
  const ZEVDBRecord* ra = a.FindRecord(name, 0, false);
  const ZEVDBRecord* rb = b.FindRecord(name, 0, false);
  // A name absent from both managers counts as a difference too.
  if (!ra || !rb) return name + ": missing";
  if (!SameRecord(*ra, *rb)) return name + ": kind or value";
  if (ra->kind != ZEV_DBREC_DIRECTORY) return "";
  const auto& da = *static_cast<const ZEVDBRecordDirectory*>(ra);
  const auto& db = *static_cast<const ZEVDBRecordDirectory*>(rb);
  if (da.size() != db.size()) return name + ": child count";
  for (size_t i = 0; i < da.size(); ++i) {
    const std::string child = a.GetRecord(da[i], 0, true)->FullName();
    if (b.GetRecord(db[i], 0, true)->FullName() != child) return name + ": child order";
    const std::string difference = TreeDifference(a, b, child);
    if (!difference.empty()) return difference;
  }
  return "";
}

std::string StateDifference(ZEVDBMng& a, ZEVDBMng& b) {
  if (a.Defines() != b.Defines()) return "defines";
  if (a.RecordCount() != b.RecordCount()) return "record count";
  for (uint32_t number = 0; number < a.RecordCount(); ++number) {
    const ZEVDBRecord* ra = a.GetRecord(number, 0, false);
    const ZEVDBRecord* rb = b.GetRecord(number, 0, false);
    const std::string what = "record " + std::to_string(number);
    if (!ra || !rb) {
      // A number without a record in both managers is accepted; in just one of them it is a
      // difference.
      if (ra || rb) return what + ": missing";
      continue;
    }
    if (ra->FullName() != rb->FullName()) return what + ": name " + ra->FullName() + " / " + rb->FullName();
    if (ra->flags != rb->flags || !SameRecord(*ra, *rb)) return what + ": kind, flags or value of " + ra->FullName();
    // Child numbers can be compared directly, without recursion: the loop itself compares the
    // records under those numbers.
    if (ra->kind == ZEV_DBREC_DIRECTORY &&
        static_cast<const std::vector<uint32_t>&>(*static_cast<const ZEVDBRecordDirectory*>(ra)) !=
            static_cast<const std::vector<uint32_t>&>(*static_cast<const ZEVDBRecordDirectory*>(rb)))
      return what + ": children of " + ra->FullName();
  }
  return "";
}
