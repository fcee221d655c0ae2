#pragma once
// A record holding a vector of texts; the vector is the value.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/db/ZEVDBRecord.h"

class ZEVDBRecordStringArray : public ZEVDBRecord, public std::vector<std::string> {
 public:
  static constexpr uint32_t Kind = ZEV_DBREC_STRINGARRAY;
  ZEVDBRecordStringArray(std::string name, uint32_t flags, std::vector<std::string> texts);
  ~ZEVDBRecordStringArray() override = default;
};
