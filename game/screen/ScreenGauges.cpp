/*
 * Scales colours and shapes box widgets into gauge bars by moving their top edge and giving them a
 * vertical colour gradient.
 */
#include "game/screen/ScreenGauges.h"

#include "engine/ui/ZEVUIBox.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"

namespace {

constexpr uint32_t kRgb = 0xffffff;

// 200 at 50 percent gives 100. The last mask keeps a result out of the neighbouring channel but
// doesn't saturate: 200 at 150 percent is 300, stored as 44.
uint32_t ScaledChannel(uint32_t color, int shift, uint32_t percent) {
  return ((((color >> shift) & 0xff) * percent / 100) & 0xff) << shift;
}

void SetBar(ZEVUIBox& box, int32_t top, uint32_t topColor, uint32_t bottomColor) {
  box.Colors = {{topColor, topColor, bottomColor, bottomColor}};
  // OnResize has to follow the change of top, as the box is told of its new size there.
  box.top = top;
  box.OnResize();
}

// bottom - (bottom - fullTop) x part / whole, in 64 bits (values reach 10^8).
int32_t BarTop(const ZEVUIBox& box, int32_t fullTop, int64_t part, int64_t whole) {
  // With bottom 200, fullTop 100 and 25 of 100 the top is 200 - 100 x 25 / 100 = 175.
  return int32_t(box.bottom - (int64_t(box.bottom) - fullTop) * part / whole);
}

}  // namespace

void ScaleColor(uint32_t& color, uint32_t percentR, uint32_t percentG, uint32_t percentB) {
  color = (color & 0xff000000) | ScaledChannel(color, 16, percentR) | ScaledChannel(color, 8, percentG) |
          ScaledChannel(color, 0, percentB);
}

void SetAlignGauge(Rule& rule, ZEVUIBox* box, int32_t alignment, int32_t fullTop) {
  if (!box) return;
  const uint32_t c = uint32_t(rule.GetGodOfAlign(alignment).Color->value) & kRgb;
  // Widened before the negation, since the lowest int32_t has no positive counterpart in 32 bits.
  const int64_t magnitude = alignment < 0 ? -int64_t(alignment) : alignment;
  const int32_t top = GetAlignSide(alignment) == SideNeutral ? fullTop : BarTop(*box, fullTop, magnitude, 100);
  SetBar(*box, top, c | 0xd0000000, c);
}

void SetValueGauge(ZEVUIBox* box, int32_t value, int32_t fullTop, int32_t max) {
  // A max of 0 would be the divisor in BarTop.
  if (!box || max == 0) return;
  SetBar(*box, BarTop(*box, fullTop, value, max), 0xd0e02040, 0x00e02040);
}
