#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"

// Handles to a row of the AREA table (row 0 is not played; areas 1 to 47 are); every read and write goes to the data
// base value.
struct AreaRec {
  ZEVDBRecordNumber* ID = nullptr;
  ZEVDBRecordString* Name = nullptr;
  ZEVDBRecordNumber* Color = nullptr;
  ZEVDBRecordNumber* Race = nullptr;
  ZEVDBRecordNumber* Ground = nullptr;
  ZEVDBRecordNumberArray* Link = nullptr;
  ZEVDBRecordNumber* TextOfsX = nullptr;
  ZEVDBRecordNumber* TextOfsY = nullptr;
  ZEVDBRecordNumber* PtWOfsX = nullptr;
  ZEVDBRecordNumber* PtWOfsY = nullptr;
  ZEVDBRecordNumber* PtBOfsX = nullptr;
  ZEVDBRecordNumber* PtBOfsY = nullptr;
  ZEVDBRecordNumber* MonsOfsX = nullptr;
  ZEVDBRecordNumber* MonsOfsY = nullptr;
  ZEVDBRecordNumber* ItemOfsX = nullptr;
  ZEVDBRecordNumber* ItemOfsY = nullptr;
  ZEVDBRecordString* Text = nullptr;

  // Scenario values, bound by the scenario load.
  ZEVDBRecordNumber* Align = nullptr;
  ZEVDBRecordNumber* Scale = nullptr;
  ZEVDBRecordNumber* Secure = nullptr;
  ZEVDBRecordNumber* Item = nullptr;
  ZEVDBRecordNumber* MonsterID = nullptr;
  ZEVDBRecordNumber* MonsterHP = nullptr;

  // The rule object's own values, recomputed every turn.
  int32_t ReliYield = 0;
  std::array<int32_t, 3> FacilityPower{};  // indexed by side; 0 unused
  int32_t ScaleGrowth = 0;
  int32_t SecureGrowth = 0;
  int32_t AlignDrift = 0;
  int32_t MonsterPressure = 0;
  int32_t Fought = 0;
  std::vector<uint32_t> PartyIds;  // parties standing here, in order of arrival

  // Binds the area's values under a child of "SCE_AREA".
  void BindScenario(const std::string& prefix);

  // Binds the master handles under the row's directory.
  void Bind(const std::string& prefix);

  // A row is in play when its colour is not 0.
  bool InPlay() const { return Color->value != 0; }
};
