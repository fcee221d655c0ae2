#pragma once
#include <cstdint>

// A picture part: which rectangle of which texture a widget draws, and the
// colour it is modulated with. Shared, writable state of every user.
struct ZEVRscPict {
  uint32_t TextureNo = 0;
  uint32_t XOffset = 0;
  uint32_t YOffset = 0;
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t Color = 0;
};
