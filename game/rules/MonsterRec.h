#pragma once
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"

// Handles to a row of the MONSTER table; every read and write goes to the data base value.
struct MonsterRec {
  ZEVDBRecordNumber* ID = nullptr;
  ZEVDBRecordString* Name = nullptr;
  ZEVDBRecordNumber* Color = nullptr;
  ZEVDBRecordNumber* MaxHP = nullptr;
  ZEVDBRecordNumber* Level = nullptr;
  ZEVDBRecordNumber* Heal = nullptr;
  ZEVDBRecordNumber* AtkCount = nullptr;
  ZEVDBRecordNumber* MaxNum = nullptr;
  ZEVDBRecordNumberArray* Skill = nullptr;

  // Binds the master handles under the row's directory.
  void Bind(const std::string& prefix);

  // A row is in play when its colour is not 0.
  bool InPlay() const { return Color->value != 0; }
};
