/*
 * Checks that a seed fixes the sequence of draws and that a saved state brings the same draws
 * back, within 0 to 32767.
 */
#include "engine/core/ZEVRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Draw(int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(ZEVRandom::Next());
  return v;
}

TEST(ZEVRandom, KnownSequencesForSeedsOneAndZero) {
  ZEVRandom::Seed(1);
  EXPECT_EQ(Draw(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  ZEVRandom::Seed(0);
  EXPECT_EQ(Draw(5), (std::vector<int>{38, 7719, 21238, 2437, 8855}));
}

TEST(ZEVRandom, RestoringTheStateRepeatsTheDraws) {
  ZEVRandom::Seed(12345);
  // These draws are thrown away so that the saved state lies inside the sequence, not at its seed.
  Draw(3);
  uint32_t saved = ZEVRandom::GetState();
  std::vector<int> first = Draw(10);
  ZEVRandom::SetState(saved);
  EXPECT_EQ(Draw(10), first);
  for (int v : first) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 32767);
  }
}

}  // namespace
