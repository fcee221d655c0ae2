#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/ZEVUIText.h"

// An own text drawn over a dark one-pixel outline, so it reads on any
// ground: the map's names lie on chips as light as the race and ground
// colours. The font draws the outline from the text's one layout. Owns
// nothing beyond its text.
class OutlinedText : public ZEVUIText {
 public:
  // The outline: the night blue of the panels, opaque; its edge is soft
  // where the glyph's is.
  static constexpr uint32_t kOutlineColor = 0xFF080C1C;

  using ZEVUIText::ZEVUIText;

  void Draw(int32_t x, int32_t y) override;
  ZEVUI* Clone(ZEVUI* newParent) const override;
};
