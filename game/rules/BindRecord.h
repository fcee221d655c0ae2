#pragma once
// Helpers shared by the row, bind and world handles of the rules: attaching
// "prefix.key" (must exist) for good, and the checks a record read from a
// scenario, save or plan file must pass before the rules index by it.
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"

template <class T>
T* BindRecord(const std::string& prefix, const char* key) {
  return ZEVDBMng::GetInstance().AttachRecordAs<T>(prefix + "." + key);
}

// -6 naming the record unless the array holds exactly `size` entries.
void RequireSize(const ZEVDBRecordNumberArray& array, size_t size);

// -6 naming the record unless its value lies in low..high.
int32_t RequireRange(const ZEVDBRecordNumber& number, int32_t low, int32_t high);
