/*
 * Builds a number record; name and flags go to the base.
 */
#include "engine/db/ZEVDBRecordNumber.h"

#include <utility>

ZEVDBRecordNumber::ZEVDBRecordNumber(std::string name_, uint32_t flags_, int32_t value_)
    : ZEVDBRecord(Kind, std::move(name_), flags_), value(value_) {}
