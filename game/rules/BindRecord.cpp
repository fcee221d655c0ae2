#include "game/rules/BindRecord.h"

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBRecordString.h"

void CreateNumbers(const std::string& prefix, std::initializer_list<const char*> keys) {
  for (const char* key : keys) ZEVDBMng::GetInstance().NewRecord<ZEVDBRecordNumber>(prefix + "." + key, 0u, 0);
}

void CreateNumberArrays(const std::string& prefix, std::initializer_list<const char*> keys) {
  for (const char* key : keys)
    ZEVDBMng::GetInstance().NewRecord<ZEVDBRecordNumberArray>(prefix + "." + key, 0u, std::vector<int32_t>());
}

void CreateString(const std::string& prefix, const char* key) {
  ZEVDBMng::GetInstance().NewRecord<ZEVDBRecordString>(prefix + "." + key, 0u, std::string());
}

void RequireSize(const ZEVDBRecordNumberArray& array, size_t size) {
  if (array.size() != size)
    ZEV_THROW(kExcMalformed, "配列の要素数が不正(rname=%s, size=%d, need=%d)", array.name.c_str(),
              static_cast<int>(array.size()), static_cast<int>(size));
}

int32_t RequireRange(const ZEVDBRecordNumber& number, int32_t low, int32_t high) {
  if (number.value < low || number.value > high)
    ZEV_THROW(kExcMalformed, "不正なデータ値(rname=%s, value=%d)", number.name.c_str(), number.value);
  return number.value;
}
