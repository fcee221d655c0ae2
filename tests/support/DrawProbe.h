#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// Test helpers around the game's one random generator: count the draws an
// operation made, and put the generator where the next draws have chosen
// values (so a test can force an initiative tie or a lost roll).
class DrawProbe {
 public:
  DrawProbe();  // remembers the generator's state

  // Draws made since construction (or the last Restart); -1 beyond `limit`.
  int Count(int limit = 1 << 20) const;
  void Restart();

  // The next n draws, the generator left where it was.
  static std::vector<int32_t> Peek(int n);

  // Sets the state so that the next draw returns `value` (0..32767).
  static void ForceNext(int32_t value);

  // Sets the first state from `from` on whose next draws satisfy `accept`,
  // which draws as many values as it needs from the generator. False when
  // none is found within `tries` states.
  static bool Find(const std::function<bool()>& accept, uint32_t from = 1, uint32_t tries = 1u << 26);

 private:
  uint32_t start;
};
