#pragma once
// A record holding a vector of signed 32-bit numbers; the vector is the value.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/db/ZEVDBRecord.h"

class ZEVDBRecordNumberArray : public ZEVDBRecord, public std::vector<int32_t> {
 public:
  static constexpr uint32_t Kind = ZEV_DBREC_NUMBERARRAY;
  ZEVDBRecordNumberArray(std::string name, uint32_t flags, std::vector<int32_t> values);
  ~ZEVDBRecordNumberArray() override = default;
};
