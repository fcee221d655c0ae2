/*
 * Steps the count by one, testing the limit before the change, since unsigned arithmetic would
 * otherwise wrap round silently.
 */
#include "engine/core/ZEVCounter.h"

#include "engine/core/ZEVException.h"

ZEVCounter& ZEVCounter::operator++() {
  if (count_ == 0xFFFFFFFFu) ZEV_THROW(kExcCreateFailed, "カウンタの上限(HIGH=%08X)", 0xFFFFFFFFu);
  ++count_;
  return *this;
}

ZEVCounter& ZEVCounter::operator--() {
  if (count_ == 0) ZEV_THROW(kExcCreateFailed, "カウンタの下限(HIGH=%08X)", 0xFFFFFFFFu);
  --count_;
  return *this;
}
