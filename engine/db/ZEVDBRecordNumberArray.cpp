/*
 * Builds a number array record by moving the given values into its vector base.
 */
#include "engine/db/ZEVDBRecordNumberArray.h"

#include <utility>

ZEVDBRecordNumberArray::ZEVDBRecordNumberArray(std::string name_, uint32_t flags_, std::vector<int32_t> values)
    : ZEVDBRecord(Kind, std::move(name_), flags_), std::vector<int32_t>(std::move(values)) {}
