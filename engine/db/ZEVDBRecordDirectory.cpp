/*
 * Builds a directory with an empty child list and no flags set.
 */
#include "engine/db/ZEVDBRecordDirectory.h"

#include <utility>

ZEVDBRecordDirectory::ZEVDBRecordDirectory(std::string name_) : ZEVDBRecord(Kind, std::move(name_), 0) {}
