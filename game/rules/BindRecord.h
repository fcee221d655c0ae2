#pragma once
// Helpers shared by the row, bind and world handles of the rules: creating
// and attaching "prefix.key" (must exist), letting handles go, and the checks a record read
// from a scenario, save or plan file must pass before the rules index by it.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"

template <class T>
T* BindRecord(const std::string& prefix, const char* key) {
  return ZEVDBMng::GetInstance().AttachRecordAs<T>(prefix + "." + key);
}

// Registers "prefix.key" for each key with an empty value, not attached.
void CreateNumbers(const std::string& prefix, std::initializer_list<const char*> keys);
void CreateNumberArrays(const std::string& prefix, std::initializer_list<const char*> keys);
void CreateString(const std::string& prefix, const char* key);

// Creates, attaches, writes and detaches the records of one bind.
template <class Bind, class Data>
void SaveBound(const std::string& prefix, const Data& data) {
  Bind::Create(prefix);
  Bind bind;
  bind.Attach(prefix);
  bind.Write(data);
  bind.Detach();
}

// Subtracts 1 from each lock count in order; -1 at a count already 0.
void ReleaseRecords(std::initializer_list<ZEVDBRecord*> records);

// -6 naming the record unless the array holds exactly `size` entries.
void RequireSize(const ZEVDBRecordNumberArray& array, size_t size);

// -6 naming the record unless its value lies in low..high.
int32_t RequireRange(const ZEVDBRecordNumber& number, int32_t low, int32_t high);
