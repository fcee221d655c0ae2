#pragma once
#include <cstdint>

// The side an alignment value belongs to: 0 neutral, 1 god 1's side (the
// "_W" plan arrays), 2 god 2's side (the "_B" arrays).
enum AlignSide : int32_t {
  SideNeutral = 0,
  SideWhite = 1,
  SideBlack = 2,
};

AlignSide GetAlignSide(int32_t align);

// Two neutral values count as the same side.
bool IsSameSide(int32_t a, int32_t b);
