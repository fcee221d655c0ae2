#pragma once
#include <string>

#include "engine/db/ZEVDBHandle.h"
#include "engine/db/ZEVDBRecordNumber.h"

// Counted handles to one god's points while they move between records.
class GodBind {
 public:
  void Attach(const std::string& prefix);
  // Gives the handles back now, in key order; a second time raises -1 at
  // the first. Otherwise they go back when the bind goes.
  void Detach();
  // Registers the three records under the prefix with value 0 (not attached).
  static void Create(const std::string& prefix);

  ZEVDBHandle<ZEVDBRecordNumber> ReliPt;
  ZEVDBHandle<ZEVDBRecordNumber> Level;
  ZEVDBHandle<ZEVDBRecordNumber> PartyPt;
};
