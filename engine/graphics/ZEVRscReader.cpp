/*
 * Builds dotted record names and looks them up in the data base, first the members of a table and
 * then the values under each member.
 */
#include "engine/graphics/ZEVRscReader.h"

#include "engine/core/StrFormat.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordDirectory.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordString.h"

void ZEVRscReader::ForEachMember(const char* table, const std::function<void(const std::string&)>& fn) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  auto* dir = db.FindRecordAs<ZEVDBRecordDirectory>(StrFormat("%s.%s", "resourcedb", table), false);
  if (!dir) return;
  // Copied: a member's handler may add records.
  const std::vector<uint32_t> members(dir->begin(), dir->end());
  // The handler gets a full name, which Number and String extend by a key: "resourcedb.Pict.A" and
  // "Width" make "resourcedb.Pict.A.Width".
  for (uint32_t no : members) fn(db.GetRecord(no, ZEV_DBREC_DIRECTORY, true)->FullName());
}

// The result is used with no null test, unlike the table lookup above, so the key has to exist.
int32_t ZEVRscReader::Number(const std::string& member, const char* key) {
  return ZEVDBMng::GetInstance().FindRecordAs<ZEVDBRecordNumber>(StrFormat("%s.%s", member, key))->value;
}

const std::string& ZEVRscReader::String(const std::string& member, const char* key) {
  return *ZEVDBMng::GetInstance().FindRecordAs<ZEVDBRecordString>(StrFormat("%s.%s", member, key));
}
