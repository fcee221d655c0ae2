/*
 * Keeps the free IDs in two forms: a queue for the order they are handed out in, and flags that
 * tell whether an ID is free without a search. Every change must update both.
 */
#include "engine/core/ZEVIDNo.h"

#include <algorithm>

#include "engine/core/ZEVException.h"

ZEVIDNo::ZEVIDNo() { Init(1, 4096); }

ZEVIDNo::ZEVIDNo(Empty) {}

void ZEVIDNo::Init(uint32_t top, uint32_t end) {
  free_.clear();
  isFree_.clear();
  top_ = top;
  end_ = end;
  if (top > end) return;
  isFree_.assign(size_t(end - top) + 1, true);
  // The counter is 64 bits wide so that the loop also ends when end is 0xFFFFFFFF.
  for (uint64_t id = top; id <= end; ++id) free_.push_back(uint32_t(id));
}

uint32_t ZEVIDNo::Get() {
  if (free_.empty()) ZEV_THROW(kExcIdPoolEmpty, "ID番号が不足(top=%d, end=%d)", int(top_), int(end_));
  uint32_t id = free_.front();
  free_.pop_front();
  isFree_[id - top_] = false;
  return id;
}

void ZEVIDNo::Reserve(uint32_t id) {
  if (free_.empty()) ZEV_THROW(kExcIdPoolEmpty, "ID番号が不足(top=%d, end=%d)", int(top_), int(end_));
  // The flag is tested first, so the queue is searched only for an ID that is in it.
  auto it = InRange(id) && isFree_[id - top_] ? std::find(free_.begin(), free_.end(), id) : free_.end();
  if (it == free_.end()) ZEV_THROW(kExcIdPoolEmpty, "ID番号の予約に失敗(top=%d, end=%d)", int(top_), int(end_));
  free_.erase(it);
  isFree_[id - top_] = false;
}

void ZEVIDNo::Release(uint32_t id) {
  // The range test must come first, as it guards the index.
  if (!InRange(id) || isFree_[id - top_])
    ZEV_THROW(kExcInvalidRecord, "ID番号の解放に失敗(id=%d, top=%d, end=%d)", int(id), int(top_), int(end_));
  free_.push_back(id);
  isFree_[id - top_] = true;
}
