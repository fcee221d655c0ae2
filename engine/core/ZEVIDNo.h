#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/ZEVBase.h"

// A pool of free ID numbers from top to end. Get takes the front ID,
// Release appends at the back, Reserve takes a given one out; IDs come out
// in ascending order until some are released.
class ZEVIDNo : public ZEVBase {
 public:
  struct Empty {};
  // IDs 1 to 4096, all free.
  ZEVIDNo();
  // No IDs until Init.
  explicit ZEVIDNo(Empty);
  ~ZEVIDNo() override = default;

  // Every ID from top to end free, ascending (none when top > end).
  void Init(uint32_t top, uint32_t end);
  // Raises -2 when no ID is free.
  uint32_t Get();
  // Raises -2 when the ID is not free.
  void Reserve(uint32_t id);
  // Raises -3 for an ID outside top..end or already free, so that no ID
  // is ever handed out twice.
  void Release(uint32_t id);

  uint32_t Top() const { return top_; }
  uint32_t End() const { return end_; }
  size_t FreeCount() const { return free_.size(); }

 private:
  bool InRange(uint32_t id) const { return id >= top_ && id <= end_ && !isFree_.empty(); }

  uint32_t top_ = 0;
  uint32_t end_ = 0;
  std::deque<uint32_t> free_;
  std::vector<bool> isFree_;  // indexed id - top
};
