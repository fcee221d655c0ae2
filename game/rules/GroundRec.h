#pragma once
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordString.h"
#include "game/rules/WeightedId.h"

// Handles to a row of the GROUND table; every read and write goes to the data base value.
struct GroundRec {
  ZEVDBRecordNumber* ID = nullptr;
  ZEVDBRecordString* Name = nullptr;
  ZEVDBRecordNumber* Color = nullptr;

  // (monster kind, weight) built from GROUND_MONSTER at scenario load,
  // weights summing to 100.
  WeightedIdList Monsters;

  // Binds the master handles under the row's directory.
  void Bind(const std::string& prefix);

  // A row is in play when its colour is not 0.
  bool InPlay() const { return Color->value != 0; }
};
