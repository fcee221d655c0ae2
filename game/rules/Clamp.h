#pragma once
#include <cstdint>

#include "game/rules/RuleLimits.h"

// Changes of the rule values, each kept in its range at once. The sum is
// formed in wrapping 32-bit arithmetic, as on the other machine.
inline void AddCount(int32_t& v, int32_t d) { v = Clamp(v + d, 0, kCountMax); }
inline void AddReliPt(int32_t& v, int32_t d) { v = Clamp(v + d, -kReliPtMax, kReliPtMax); }
inline void AddPercent(int32_t& v, int32_t d) { v = Clamp(v + d, 0, 100); }
// Alignments and the world Power.
inline void AddAlign(int32_t& v, int32_t d) { v = Clamp(v + d, -100, 100); }
