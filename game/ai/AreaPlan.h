#pragma once
// The computer player's working values for one area, recomputed for the party
// in hand.
#include <cstdint>

struct AreaPlan {
  enum : uint32_t { Taken = 1u << 0 };  // an own party targets it this turn
  int32_t AreaId = 0;
  uint32_t Flags = 0;
  int32_t Danger = 0;
  int32_t Pressure = 0;
  int32_t Distance = 0;  // 0 unreachable, 1 the party's own area
  int32_t Weight = 0;
};
