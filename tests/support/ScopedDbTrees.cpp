/*
 * Copies the names of the parentless records when constructed and, when destroyed, deletes each
 * parentless record whose name is not among them.
 */
#include "tests/support/ScopedDbTrees.h"

#include <algorithm>

#include "engine/db/ZEVDBMng.h"

namespace {

// Names of the registered records without a parent.
std::vector<std::string> TopLevelTrees() {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  std::vector<std::string> names;
  for (uint32_t no = 0; no < db.RecordCount(); ++no)
    if (const ZEVDBRecord* record = db.GetRecord(no, ZEV_DBREC_ANY, false); record && !record->Parent())
      names.emplace_back(record->ShortName());
  return names;
}

}  // namespace

ScopedDbTrees::ScopedDbTrees() : before_(TopLevelTrees()) {}

ScopedDbTrees::~ScopedDbTrees() {
  // The names are collected in full before the loop starts, so deleting a record cannot shift the
  // numbering TopLevelTrees walks.
  for (const std::string& name : TopLevelTrees())
    if (std::find(before_.begin(), before_.end(), name) == before_.end())
      ZEVDBMng::GetInstance().DeleteRecord(name, true);
}
