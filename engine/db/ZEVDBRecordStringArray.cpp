/*
 * Builds a text array record by moving the given texts into its vector base.
 */
#include "engine/db/ZEVDBRecordStringArray.h"

#include <utility>

ZEVDBRecordStringArray::ZEVDBRecordStringArray(std::string name_, uint32_t flags_, std::vector<std::string> texts)
    : ZEVDBRecord(Kind, std::move(name_), flags_), std::vector<std::string>(std::move(texts)) {}
