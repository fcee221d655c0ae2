#pragma once
#include <string>

#include "engine/db/ZEVDBRecordNumber.h"

// Counted handles to one god's points while they move between records.
class GodBind {
 public:
  void Attach(const std::string& prefix);
  void Detach();
  // Registers the three records under the prefix with value 0 (not attached).
  static void Create(const std::string& prefix);

  ZEVDBRecordNumber* ReliPt = nullptr;
  ZEVDBRecordNumber* Level = nullptr;
  ZEVDBRecordNumber* PartyPt = nullptr;
};
