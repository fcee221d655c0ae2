#include "tools/support/DbTreeCompare.h"

#include <vector>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"

namespace {

template <class T, class Value>
bool SameValue(const ZEVDBRecord* a, const ZEVDBRecord* b) {
  return static_cast<const Value&>(*static_cast<const T*>(a)) == static_cast<const Value&>(*static_cast<const T*>(b));
}

}  // namespace

std::string TreeDifference(ZEVDBMng& a, ZEVDBMng& b, const std::string& name) {
  const ZEVDBRecord* ra = a.FindRecord(name, 0, false);
  const ZEVDBRecord* rb = b.FindRecord(name, 0, false);
  if (!ra || !rb) return name + ": missing";
  if (ra->kind != rb->kind) return name + ": kind";
  bool same = true;
  switch (ra->kind) {
    case 1:
      same = static_cast<const ZEVDBRecordNumber*>(ra)->value == static_cast<const ZEVDBRecordNumber*>(rb)->value;
      break;
    case 2:
      same = SameValue<ZEVDBRecordString, std::string>(ra, rb);
      break;
    case 3:
      same = SameValue<ZEVDBRecordNumberArray, std::vector<int32_t>>(ra, rb);
      break;
    case 4:
      same = SameValue<ZEVDBRecordStringArray, std::vector<std::string>>(ra, rb);
      break;
    default: {
      const auto& da = *static_cast<const ZEVDBRecordDirectory*>(ra);
      const auto& db = *static_cast<const ZEVDBRecordDirectory*>(rb);
      if (da.size() != db.size()) return name + ": child count";
      for (size_t i = 0; i < da.size(); ++i) {
        const std::string child = a.GetRecord(da[i], 0, true)->name;
        if (b.GetRecord(db[i], 0, true)->name != child) return name + ": child order";
        const std::string difference = TreeDifference(a, b, child);
        if (!difference.empty()) return difference;
      }
    }
  }
  return same ? "" : name + ": value";
}
