#pragma once
#include <cstdint>

// The option bits chosen in set-up; the rules get them from the caller.
using GameOptions = uint32_t;
constexpr GameOptions kOptionNoFacilityPower = 1u << 0;  // facilities give no Power shift
constexpr GameOptions kOptionNoRetirement = 1u << 1;     // heroes never retire by age
