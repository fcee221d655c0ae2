#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/ZEVUIText.h"

// An own text drawn over a dark one-pixel outline, so it reads on any
// ground: the map's names lie on chips as light as the race and ground
// colours. Owns nothing beyond its text.
class OutlinedText : public ZEVUIText {
 public:
  // The outline: the night blue of the panels, nearly opaque.
  static constexpr uint32_t kOutlineColor = 0xE0080C1C;

  using ZEVUIText::ZEVUIText;

  void Draw(int32_t x, int32_t y) override;
  ZEVUI* Clone(ZEVUI* newParent) const override;
};
