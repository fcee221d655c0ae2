/*
 * Builds a text record by moving the text into its string base.
 */
#include "engine/db/ZEVDBRecordString.h"

#include <utility>

ZEVDBRecordString::ZEVDBRecordString(std::string name_, uint32_t flags_, std::string text)
    : ZEVDBRecord(Kind, std::move(name_), flags_), std::string(std::move(text)) {}
