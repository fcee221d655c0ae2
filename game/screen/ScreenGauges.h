#pragma once
// Colour scaling for the map and the gauges of the planning windows: a box
// widget shaped into a bar that keeps its bottom edge and reaches up toward
// fullTop by an alignment's magnitude (of 100) or a value (of a maximum).
#include <cstdint>

class Rule;
class ZEVUIBox;

// Each of R, G and B times its percentage / 100; alpha kept.
void ScaleColor(uint32_t& color, uint32_t percentR, uint32_t percentG, uint32_t percentB);

// In the colour of the alignment side's god; a neutral alignment fills the
// whole height. A null box is ignored.
void SetAlignGauge(Rule& rule, ZEVUIBox* box, int32_t alignment, int32_t fullTop);
// Nothing for a null box or a maximum of 0. No clamping: a value above the
// maximum reaches above fullTop.
void SetValueGauge(ZEVUIBox* box, int32_t value, int32_t fullTop, int32_t max);
