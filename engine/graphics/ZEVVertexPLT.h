#pragma once
#include <cstdint>

// One pre-transformed, coloured, textured vertex (28 bytes): screen pixels
// with pixel centres on integers.
struct ZEVVertexPLT {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float rhw = 1.0f;
  uint32_t color = 0;
  float u = 0.0f;
  float v = 0.0f;
};
static_assert(sizeof(ZEVVertexPLT) == 28);
