#pragma once
#include <cstdint>

#include "engine/core/ZEVBase.h"

// A count bounded by 0 and 0xFFFFFFFF: stepping past either limit raises
// -1 and leaves the count as it was.
class ZEVCounter : public ZEVBase {
 public:
  ZEVCounter() = default;
  explicit ZEVCounter(uint32_t count) : count_(count) {}
  ~ZEVCounter() override = default;

  ZEVCounter& operator++();
  ZEVCounter& operator--();
  operator uint32_t() const { return count_; }

 private:
  uint32_t count_ = 0;
};
