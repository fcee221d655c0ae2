#pragma once
#include <cstdint>

// The program's only random generator: a linear congruential generator
// (state * 214013 + 2531011, result bits 16 to 30). Both machines of a
// network game draw the same sequence from the same seed.
class ZEVRandom {
 public:
  static void Seed(uint32_t seed);
  // The next draw, 0 to 32767.
  static int32_t Next();
  static uint32_t GetState();
  static void SetState(uint32_t state);
};
