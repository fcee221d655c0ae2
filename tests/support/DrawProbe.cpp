/*
 * Steers and measures the shared random generator through its state. Counting replays a private
 * copy of the recurrence from the remembered state, so Step has to match what ZEVRandom::Next
 * does; forcing a value runs that recurrence backwards.
 */
#include "tests/support/DrawProbe.h"

#include "engine/core/ZEVRandom.h"

namespace {
constexpr uint32_t kMul = 214013u;
constexpr uint32_t kAdd = 2531011u;

uint32_t Step(uint32_t s) { return s * kMul + kAdd; }

uint32_t InverseMul() {
  uint32_t inv = kMul;  // Newton's iteration doubles the correct bits each time
  // An odd number is its own inverse modulo 8, so 3 bits are right at the start, then 6, 12, 24
  // and 48, past the 32 needed.
  for (int i = 0; i < 5; ++i) inv *= 2u - kMul * inv;
  return inv;
}
}  // namespace

DrawProbe::DrawProbe() : start(ZEVRandom::GetState()) {}

void DrawProbe::Restart() { start = ZEVRandom::GetState(); }

int DrawProbe::Count(int limit) const {
  const uint32_t now = ZEVRandom::GetState();
  uint32_t s = start;
  for (int n = 0; n <= limit; ++n) {
    if (s == now) return n;
    s = Step(s);
  }
  return -1;
}

std::vector<int32_t> DrawProbe::Peek(int n) {
  const uint32_t state = ZEVRandom::GetState();
  std::vector<int32_t> draws;
  for (int i = 0; i < n; ++i) draws.push_back(ZEVRandom::Next());
  ZEVRandom::SetState(state);
  return draws;
}

void DrawProbe::ForceNext(int32_t value) {
  // For 5 the state after the step is 0x50000, whose bits 16 to 30 hold 5.
  const uint32_t next = static_cast<uint32_t>(value & 0x7FFF) << 16;
  ZEVRandom::SetState((next - kAdd) * InverseMul());
}

bool DrawProbe::Find(const std::function<bool()>& accept, uint32_t from, uint32_t tries) {
  for (uint32_t i = 0; i < tries; ++i) {
    ZEVRandom::SetState(from + i);
    if (accept()) {
      // accept has moved the generator with its draws, so the state is set again.
      ZEVRandom::SetState(from + i);
      return true;
    }
  }
  return false;
}
