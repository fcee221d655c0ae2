/*
 * Picks one id from a weighted list: weights are scaled to percentages, then a single roll is
 * matched against their running sum.
 */
#include "game/rules/WeightedId.h"

#include <algorithm>

#include "engine/core/ZEVRandom.h"

void SortWeightedIds(WeightedIdList& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const WeightedId& a, const WeightedId& b) { return a.weight > b.weight; });
}

void NormalizeWeights(WeightedIdList& list) {
  std::erase_if(list, [](const WeightedId& w) { return w.weight <= 0; });
  if (list.empty()) return;
  SortWeightedIds(list);
  uint32_t sum = 0;
  for (const WeightedId& w : list) sum += static_cast<uint32_t>(w.weight);
  if (sum == 100 || sum == 0) return;
  uint32_t scaled = 0;
  for (WeightedId& w : list) {
    // Formed and divided in unsigned 32 bits, as both machines do it.
    w.weight = static_cast<int32_t>(static_cast<uint32_t>(w.weight) * 100u / sum);
    scaled += static_cast<uint32_t>(w.weight);
  }
  // Division drops fractions: three weights of 1 become 33 each, and the missing 1 makes the first
  // 34.
  list.front().weight += static_cast<int32_t>(100u - scaled);
}

uint32_t PickWeighted(const WeightedIdList& list) {
  auto first = std::find_if(list.begin(), list.end(), [](const WeightedId& w) { return w.weight > 0; });
  if (first == list.end()) return 0;
  const int32_t r = ZEVRandom::Next() % 100 + 1;
  int32_t sum = 0;
  // Counts from the lightest end: with 60, 30 and 10, rolls 1 to 10 take the last, 11 to 40 the
  // middle and 41 to 100 the first.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->weight <= 0) continue;
    sum += it->weight;
    if (sum >= r) return it->id;
  }
  return first->id;
}
