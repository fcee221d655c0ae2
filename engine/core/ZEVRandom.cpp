/*
 * Steps one process-wide state word per draw; restoring a saved word replays the draws after it.
 */
#include "engine/core/ZEVRandom.h"

namespace {
uint32_t state = 1;
}

void ZEVRandom::Seed(uint32_t seed) { state = seed; }

int32_t ZEVRandom::Next() {
  state = state * 214013u + 2531011u;
  return int32_t((state >> 16) & 0x7FFFu);
}

uint32_t ZEVRandom::GetState() { return state; }

void ZEVRandom::SetState(uint32_t s) { state = s; }
