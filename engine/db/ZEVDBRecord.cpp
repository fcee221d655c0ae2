#include "engine/db/ZEVDBRecord.h"

#include <utility>

ZEVDBRecord::ZEVDBRecord(uint32_t kind_, std::string name_, uint32_t flags_)
    : kind(kind_), name(std::move(name_)), flags(flags_) {}

std::string ZEVDBRecord::ShortName() const {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}
