/*
 * Compares an array's length or a number's value with the caller's bounds and throws kExcMalformed
 * with the offending figure; RequireRange returns the accepted value, so a caller can check and
 * assign in one expression.
 */
#include "game/rules/BindRecord.h"

#include "engine/core/ZEVException.h"

void RequireSize(const ZEVDBRecordNumberArray& array, size_t size) {
  if (array.size() != size)
    ZEV_THROW(kExcMalformed, "配列の要素数が不正(rname=%s, size=%d, need=%d)", array.FullName().c_str(),
              static_cast<int>(array.size()), static_cast<int>(size));
}

int32_t RequireRange(const ZEVDBRecordNumber& number, int32_t low, int32_t high) {
  if (number.value < low || number.value > high)
    ZEV_THROW(kExcMalformed, "不正なデータ値(rname=%s, value=%d)", number.FullName().c_str(), number.value);
  return number.value;
}
