/*
 * Walks a script once in the constructor and keeps the first position of each command; lookups
 * then read the arguments straight from the script's words. For 2, 10, 2, 5, 0, Arg(2) gives 10
 * and Collect gives 10 and 5.
 */
#include "game/rules/EffectIndex.h"

EffectIndex::EffectIndex(EffectScript script) : script_(script) {
  first_.fill(kAbsent);
  for (size_t pos = 0; pos < script.size() && script[pos] != 0;) {
    // Must come before the table access below: it throws for a code outside the table.
    const size_t length = EffectCmdLength(script, pos);
    uint32_t& first = first_[static_cast<size_t>(script[pos])];
    if (first == kAbsent) first = static_cast<uint32_t>(pos);
    pos += length;
  }
}

bool EffectIndex::Get(int32_t& value, int32_t command) const {
  const uint32_t pos = First(command);
  if (pos == kAbsent) return false;
  // A command without arguments still returns true, with value left alone.
  if (EffectArgCount(command) >= 1) value = script_[pos + 1];
  return true;
}

int32_t EffectIndex::Arg(int32_t command) const {
  int32_t value = 0;
  Get(value, command);
  return value;
}

// Walking on from the first occurrence finds what a walk from the start
// finds there.
bool EffectIndex::Collect(std::vector<int32_t>& values, int32_t command) const {
  if (Has(command)) CollectEffectArgs(script_.subspan(First(command)), values, command);
  return !values.empty();
}

bool EffectIndex::CollectPairs(std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t command) const {
  if (Has(command)) CollectEffectArgPairs(script_.subspan(First(command)), pairs, command);
  return !pairs.empty();
}
