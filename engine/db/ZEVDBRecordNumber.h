#pragma once
// A record holding one signed 32-bit number.
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBRecord.h"

class ZEVDBRecordNumber : public ZEVDBRecord {
 public:
  static constexpr uint32_t Kind = ZEV_DBREC_NUMBER;
  ZEVDBRecordNumber(std::string name, uint32_t flags, int32_t value);
  ~ZEVDBRecordNumber() override = default;

  int32_t value;
};
