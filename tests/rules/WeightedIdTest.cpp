/*
 * Checks how weighted lists are sorted, scaled to a total of 100 and drawn from, and where an
 * alignment changes side. Ids and Weights split a list into columns, so order and values are
 * compared separately. DrawProbe forces the next random value and counts draws, so a pick is
 * checked for its result and its use of the generator.
 */
#include <gtest/gtest.h>

#include "engine/core/ZEVRandom.h"
#include "game/rules/AlignSide.h"
#include "game/rules/WeightedId.h"
#include "tests/support/DrawProbe.h"

namespace {

std::vector<int32_t> Weights(const WeightedIdList& list) {
  std::vector<int32_t> w;
  for (const WeightedId& e : list) w.push_back(e.weight);
  return w;
}

std::vector<uint32_t> Ids(const WeightedIdList& list) {
  std::vector<uint32_t> ids;
  for (const WeightedId& e : list) ids.push_back(e.id);
  return ids;
}

// Equal weights keep their input order, 2 before 5 and 1 before 3, and the negative weight is
// sorted but not dropped.
TEST(WeightedIdTest, SortIsStableHeaviestFirst) {
  WeightedIdList list{{1, 5}, {2, 9}, {3, 5}, {4, -1}, {5, 9}};
  SortWeightedIds(list);
  EXPECT_EQ(Ids(list), (std::vector<uint32_t>{2, 5, 1, 3, 4}));
}

// Shares round down and the first entry after sorting takes the remainder: 3, 3, 1 out of 7 give
// 42, 42, 14, and the missing 2 make the first 44.
TEST(WeightedIdTest, NormalizeScalesToHundred) {
  struct Case {
    WeightedIdList in;
    std::vector<uint32_t> ids;
    std::vector<int32_t> weights;
  } cases[] = {
      {{{7, 100}}, {7}, {100}},
      {{{7, 40}}, {7}, {100}},
      {{{1, 20}, {2, 50}, {3, 30}}, {2, 3, 1}, {50, 30, 20}},
      {{{1, 3}, {2, 1}, {3, 3}}, {1, 3, 2}, {44, 42, 14}},
      {{{7, 1}, {9, 1}, {4, 1}}, {7, 9, 4}, {34, 33, 33}},
      // Candidates that cannot be drawn are left out, so nothing divides by 0.
      {{{1, 0}, {2, -5}, {3, 5}}, {3}, {100}},
      {{{1, 0}, {2, 0}}, {}, {}},
      {{{1, 5}, {2, -5}}, {1}, {100}},
      {{}, {}, {}},
  };
  for (Case& c : cases) {
    NormalizeWeights(c.in);
    EXPECT_EQ(Ids(c.in), c.ids);
    EXPECT_EQ(Weights(c.in), c.weights);
  }
}

TEST(WeightedIdTest, NormalizeFormsProductsInThirtyTwoBits) {
  // 50,000,000 x 100 wraps in 32 bits; both machines must wrap alike.
  WeightedIdList list{{1, 50000000}, {2, 50000000}};
  NormalizeWeights(list);
  // 5,000,000,000 wraps to 705,032,704, so the second weight is 7 and the first gets the other 93.
  const uint32_t scaled = 50000000u * 100u / 100000000u;
  EXPECT_EQ(list[1].weight, static_cast<int32_t>(scaled));
  EXPECT_EQ(list[0].weight + list[1].weight, 100);
}

TEST(WeightedIdTest, PickWalksFromTheLightestEnd) {
  const WeightedIdList list{{1, 60}, {2, 40}};
  for (int32_t x : {0, 39, 100, 139, 40, 99, 32767}) {
    DrawProbe::ForceNext(x);
    const DrawProbe probe;
    // 39 rolls 40 and still hits id 2; 40 rolls 41 and passes on to id 1.
    EXPECT_EQ(PickWeighted(list), x % 100 + 1 <= 40 ? 2u : 1u) << x;
    EXPECT_EQ(probe.Count(), 1);
  }
}

TEST(WeightedIdTest, PickShortfallFallsToFirst) {
  const WeightedIdList list{{5, 50}, {6, 30}};
  // The weights sum to 80: 79 rolls 80 and just reaches id 5, while 80 and 99 roll past the sum
  // and still yield the first entry.
  for (int32_t x : {79, 80, 99}) {
    DrawProbe::ForceNext(x);
    EXPECT_EQ(PickWeighted(list), 5u) << x;
  }
  DrawProbe::ForceNext(10);
  EXPECT_EQ(PickWeighted(list), 6u);
}

TEST(WeightedIdTest, PickWithoutCandidatesDrawsNothing) {
  ZEVRandom::Seed(77);
  const DrawProbe probe;
  EXPECT_EQ(PickWeighted({}), 0u);
  EXPECT_EQ(PickWeighted({{3, 0}, {4, -2}}), 0u);
  EXPECT_EQ(probe.Count(), 0);
}

TEST(AlignSideTest, SidesAndSameSide) {
  // The bounds 30 and -30 already belong to the outer sides.
  const std::pair<int32_t, AlignSide> sides[] = {
      {29, SideNeutral}, {30, SideWhite},  {-29, SideNeutral}, {-30, SideBlack},
      {0, SideNeutral},  {100, SideWhite}, {-100, SideBlack},
  };
  for (auto [align, side] : sides) EXPECT_EQ(GetAlignSide(align), side) << align;
  EXPECT_TRUE(IsSameSide(0, 29));
  EXPECT_TRUE(IsSameSide(30, 100));
  EXPECT_FALSE(IsSameSide(30, -30));
  EXPECT_FALSE(IsSameSide(29, 30));
}

}  // namespace
