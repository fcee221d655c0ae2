#pragma once
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"

// Handles to a row of the JOB table; every read and write goes to the data base value.
struct JobRec {
  ZEVDBRecordNumber* ID = nullptr;
  ZEVDBRecordString* Name = nullptr;
  ZEVDBRecordNumber* Color = nullptr;
  ZEVDBRecordNumber* HPBonusMin = nullptr;
  ZEVDBRecordNumber* HPBonusMax = nullptr;
  ZEVDBRecordNumberArray* NatList = nullptr;

  // Binds the master handles under the row's directory.
  void Bind(const std::string& prefix);

  // A row is in play when its colour is not 0.
  bool InPlay() const { return Color->value != 0; }
};
