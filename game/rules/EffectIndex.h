#pragma once
// Where each command of one effect script first occurs, found once when the
// rule object is made: the scripts are checked whole at load and nothing
// writes them, so a lookup answers what the readers of EffectScript.h
// answer without walking the script again. Refers to the script's words,
// which must outlive it.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/rules/EffectScript.h"

class EffectIndex {
 public:
  // Raises -6 for a malformed script, as the readers would.
  explicit EffectIndex(EffectScript script);

  bool Has(int32_t command) const { return First(command) != kAbsent; }
  // First argument of the first occurrence; `value` is untouched when absent.
  bool Get(int32_t& value, int32_t command) const;
  // The same, 0 when absent.
  int32_t Arg(int32_t command) const;
  // First argument of every occurrence, appended; true when `values` is not
  // empty afterwards.
  bool Collect(std::vector<int32_t>& values, int32_t command) const;
  // Both arguments of every occurrence of a two-argument command, appended.
  bool CollectPairs(std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t command) const;

 private:
  static constexpr uint32_t kAbsent = 0xFFFFFFFFu;
  uint32_t First(int32_t command) const {
    return command >= 0 && command < kEffectCmdCount ? first_[static_cast<size_t>(command)] : kAbsent;
  }

  EffectScript script_;
  std::array<uint32_t, kEffectCmdCount> first_;
};
