#pragma once
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordString.h"

// Handles to a row of the RACE table; every read and write goes to the data base value.
struct RaceRec {
  ZEVDBRecordNumber* ID = nullptr;
  ZEVDBRecordString* Name = nullptr;
  ZEVDBRecordNumber* Color = nullptr;
  ZEVDBRecordNumber* Align = nullptr;
  ZEVDBRecordNumber* Religion = nullptr;
  ZEVDBRecordNumber* Cost = nullptr;
  ZEVDBRecordNumber* HPLimit = nullptr;
  ZEVDBRecordNumber* HPBonusMin = nullptr;
  ZEVDBRecordNumber* HPBonusMax = nullptr;
  ZEVDBRecordNumber* CrsBonusMin = nullptr;
  ZEVDBRecordNumber* CrsBonusMax = nullptr;
  ZEVDBRecordNumber* BirthAgeMin = nullptr;
  ZEVDBRecordNumber* BirthAgeMax = nullptr;
  ZEVDBRecordNumber* RetAgeMin = nullptr;
  ZEVDBRecordNumber* RetAgeMax = nullptr;

  // Binds the master handles under the row's directory.
  void Bind(const std::string& prefix);

  // A row is in play when its colour is not 0.
  bool InPlay() const { return Color->value != 0; }
};
