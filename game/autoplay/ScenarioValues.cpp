/*
 * Takes a snapshot of the scenario tree and later writes it back into the same record objects.
 * Take walks the tree once and stores one entry per record, with its number, address and value.
 * Restore first compares the live tree with those entries, then copies the values back and has the
 * game's records attached again. The snapshot is good only for the tree it was taken from, so a
 * newly parsed scenario needs a new object.
 */
#include "game/autoplay/ScenarioValues.h"

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

constexpr const char* kScenario = "userdb.SCENARIO";

}  // namespace

ScenarioValues::ScenarioValues() {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  db.FindRecord(kScenario, ZEV_DBREC_DIRECTORY, true);
  root_ = db.GetRecordNo(kScenario);
  Take(root_);
}

void ScenarioValues::Take(uint32_t number) {
  ZEVDBRecord* record = ZEVDBMng::GetInstance().GetRecord(number, ZEV_DBREC_ANY, true);
  Saved saved;
  saved.number = number;
  saved.record = record;
  switch (record->kind) {
    case ZEV_DBREC_NUMBER:
      saved.value = static_cast<ZEVDBRecordNumber*>(record)->value;
      break;
    case ZEV_DBREC_STRING:
      saved.text = *static_cast<ZEVDBRecordString*>(record);
      break;
    case ZEV_DBREC_NUMBERARRAY:
      saved.numbers = *static_cast<ZEVDBRecordNumberArray*>(record);
      break;
    case ZEV_DBREC_STRINGARRAY:
      saved.texts = *static_cast<ZEVDBRecordStringArray*>(record);
      break;
    default:
      break;
  }
  // Directories get an entry too, without a value, so that they take part in the count and the
  // address check.
  saved_.push_back(std::move(saved));
  if (record->kind == ZEV_DBREC_DIRECTORY)
    for (uint32_t child : std::vector<uint32_t>(*static_cast<ZEVDBRecordDirectory*>(record))) Take(child);
}

size_t ScenarioValues::CountRecords(uint32_t number) const {
  ZEVDBRecord* record = ZEVDBMng::GetInstance().GetRecord(number, ZEV_DBREC_ANY, true);
  // Counts the record itself, to match one entry per record: a directory of three numbers gives 4.
  size_t count = 1;
  if (record->kind == ZEV_DBREC_DIRECTORY)
    for (uint32_t child : *static_cast<ZEVDBRecordDirectory*>(record)) count += CountRecords(child);
  return count;
}

void ScenarioValues::Restore() const {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // The count finds added records, which the loop over the saved entries can't see. A different
  // root number ends the test before the walk.
  bool same = db.GetRecordNo(kScenario) == root_ && CountRecords(root_) == saved_.size();
  // Every address is compared before the first write, so a failure leaves no tree half restored.
  for (const Saved& saved : saved_) same = same && db.GetRecord(saved.number, ZEV_DBREC_ANY, false) == saved.record;
  if (!same) ZEV_THROW(kExcInvalidRecord, "シナリオのレコードが読み込み後に変わった(rname=%s)", kScenario);
  for (const Saved& saved : saved_) {
    ZEVDBRecord* record = saved.record;
    switch (record->kind) {
      case ZEV_DBREC_NUMBER:
        static_cast<ZEVDBRecordNumber*>(record)->value = saved.value;
        break;
      case ZEV_DBREC_STRING:
        // Assigning through the base type replaces the contents and leaves the record's other
        // fields alone. The two array cases do the same.
        static_cast<std::string&>(*static_cast<ZEVDBRecordString*>(record)) = saved.text;
        break;
      case ZEV_DBREC_NUMBERARRAY:
        static_cast<std::vector<int32_t>&>(*static_cast<ZEVDBRecordNumberArray*>(record)) = saved.numbers;
        break;
      case ZEV_DBREC_STRINGARRAY:
        static_cast<std::vector<std::string>&>(*static_cast<ZEVDBRecordStringArray*>(record)) = saved.texts;
        break;
      default:
        break;
    }
  }
  ZEVAppDBAcs::GetInstance().LoadRecords();
}
