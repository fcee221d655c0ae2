/*
 * Both limits belong to their sides: 30 is white, -30 black, 29 neutral.
 */
#include "game/rules/AlignSide.h"

AlignSide GetAlignSide(int32_t align) {
  if (align >= 30) return SideWhite;
  if (align <= -30) return SideBlack;
  return SideNeutral;
}

bool IsSameSide(int32_t a, int32_t b) { return GetAlignSide(a) == GetAlignSide(b); }
