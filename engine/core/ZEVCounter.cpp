#include "engine/core/ZEVCounter.h"

#include "engine/core/ZEVException.h"

ZEVCounter& ZEVCounter::operator++() {
  if (count_ == 0xFFFFFFFFu) ZEV_THROW(-1, "カウンタの上限(HIGH=%08X)", 0xFFFFFFFFu);
  ++count_;
  return *this;
}

ZEVCounter& ZEVCounter::operator--() {
  if (count_ == 0) ZEV_THROW(-1, "カウンタの下限(HIGH=%08X)", 0xFFFFFFFFu);
  --count_;
  return *this;
}
