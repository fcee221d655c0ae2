#pragma once
// A directory: the record numbers of its children in the order they were added.
// Only the manager adds and removes entries.
#include <cstdint>
#include <vector>

#include "engine/db/ZEVDBRecord.h"

class ZEVDBRecordDirectory : public ZEVDBRecord, public std::vector<uint32_t> {
 public:
  static constexpr uint32_t Kind = ZEV_DBREC_DIRECTORY;
  explicit ZEVDBRecordDirectory(std::string name);
  ~ZEVDBRecordDirectory() override = default;

 private:
  friend class ZEVDBNameIndex;
  // Whether the manager's name index holds the children, or they are few
  // enough to be found in the list itself.
  bool indexed = false;
};
