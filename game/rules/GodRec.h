#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordString.h"
#include "game/rules/GodController.h"

// Handles to a row of the GOD table (row 0 the neutral god, 1 and 2 the players' gods); every read and write goes to
// the data base value.
struct GodRec {
  ZEVDBRecordNumber* ID = nullptr;
  ZEVDBRecordString* Name = nullptr;
  ZEVDBRecordNumber* Color = nullptr;
  ZEVDBRecordNumber* Align = nullptr;
  ZEVDBRecordNumber* Holy = nullptr;

  // Scenario values, bound by the scenario load.
  ZEVDBRecordNumber* ReliPt = nullptr;
  ZEVDBRecordNumber* Level = nullptr;
  ZEVDBRecordNumber* PartyPt = nullptr;

  // The rule object's own values.
  GodController controller = ControllerNone;
  uint32_t heroIdBase = 0;
  uint32_t partyIdBase = 0;
  int32_t PlanDone = 0;
  int32_t Income = 0;
  int32_t PowerShift = 0;
  int32_t Upkeep = 0;
  int32_t HeroCount = 0;
  // (job << 16) ^ (race & 0xFFFF) for each job a facility of the side allows.
  std::set<uint32_t> JobFilter;

  // Binds the god's values under a child of "SCE_GOD".
  void BindScenario(const std::string& prefix);

  // Binds the master handles under the row's directory.
  void Bind(const std::string& prefix);

  // A row is in play when its colour is not 0.
  bool InPlay() const { return Color->value != 0; }
};
