#pragma once
// Helpers shared by the row, bind and world handles of the rules: creating
// and attaching "prefix.key" (must exist), letting handles go, and the checks
// a record read from a scenario, save or plan file must pass before the
// rules index by it.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/db/ZEVDBHandle.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"

// A reference the holder keeps for good (the rows of the tables).
template <class T>
T* BindRecord(const std::string& prefix, const char* key) {
  return ZEVDBMng::GetInstance().AttachRecordAs<T>(prefix + "." + key);
}

// A reference that goes back when the handle goes (the binds).
template <class T>
void AttachHandle(ZEVDBHandle<T>& handle, const std::string& prefix, const char* key) {
  handle = ZEVDBHandle<T>(prefix + "." + key);
}

// Gives the handles back in order, now; stops at the first that raises
// (-1 at a count already 0).
template <class... H>
void ReleaseInOrder(H&... handles) {
  (handles.Release(), ...);
}

// Registers "prefix.key" for each key with an empty value, not attached.
void CreateNumbers(const std::string& prefix, std::initializer_list<const char*> keys);
void CreateNumberArrays(const std::string& prefix, std::initializer_list<const char*> keys);
void CreateString(const std::string& prefix, const char* key);

// Creates, attaches and writes the records of one bind, which lets them go.
template <class Bind, class Data>
void SaveBound(const std::string& prefix, const Data& data) {
  Bind::Create(prefix);
  Bind bind;
  bind.Attach(prefix);
  bind.Write(data);
}

// -6 naming the record unless the array holds exactly `size` entries.
void RequireSize(const ZEVDBRecordNumberArray& array, size_t size);

// -6 naming the record unless its value lies in low..high.
int32_t RequireRange(const ZEVDBRecordNumber& number, int32_t low, int32_t high);
