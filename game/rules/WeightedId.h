#pragma once
#include <cstdint>
#include <vector>

// One candidate of a weighted choice: which kind, and how heavily it counts.
struct WeightedId {
  uint32_t id = 0;
  int32_t weight = 0;
};

using WeightedIdList = std::vector<WeightedId>;

// Heaviest first; candidates of equal weight keep their order.
void SortWeightedIds(WeightedIdList& list);

// Sorts the list and scales its weights to a sum of 100, the rounding loss
// going to the heaviest candidate. Candidates of weight 0 or below take no
// part in a draw and are dropped, so the sum can never be 0.
void NormalizeWeights(WeightedIdList& list);

// Draws one candidate with the weights taken as percentages; one draw of the
// game's generator, none (and 0 returned) when no candidate has a weight.
uint32_t PickWeighted(const WeightedIdList& list);
