#pragma once
// A record holding one text (code page 932); the string part is the value.
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBRecord.h"

class ZEVDBRecordString : public ZEVDBRecord, public std::string {
 public:
  static constexpr uint32_t Kind = ZEV_DBREC_STRING;
  ZEVDBRecordString(std::string name, uint32_t flags, std::string text);
  ~ZEVDBRecordString() override = default;
};
