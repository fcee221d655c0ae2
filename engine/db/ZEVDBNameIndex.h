#pragma once
// The manager's map from names to record numbers, keyed by a record's
// directory and its own part of the name, so no full name is stored and a
// name is found part by part from the top. A directory of a few children is
// its own index: they are found in its list, which a parse has at hand. The
// children of larger directories and the records of the top level are in an
// open-addressed table of numbers with their hashes, whose keys are the
// registered records themselves, read through the manager's record table.
#include <cstdint>
#include <string_view>
#include <vector>

class ZEVDBRecord;
class ZEVDBRecordDirectory;

class ZEVDBNameIndex {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  explicit ZEVDBNameIndex(const std::vector<ZEVDBRecord*>& records_) : records(records_) {}

  // The number of the record named part in the directory (null: the top
  // level; a record of another kind has none), or kNone.
  uint32_t Find(const ZEVDBRecord* directory, std::string_view part) const;
  // Adds the registered record of the number under its directory and part,
  // before it joins the directory's list; the name must be new there.
  void Insert(ZEVDBRecord* directory, std::string_view part, uint32_t number);
  void Erase(const ZEVDBRecord* directory, std::string_view part);
  void Clear();

 private:
  static constexpr size_t kFewChildren = 32;

  struct Slot {
    uint32_t number = kNone;
    uint32_t hash = 0;
  };

  bool InTable(const ZEVDBRecord* directory) const;
  static uint32_t Hash(const ZEVDBRecord* directory, std::string_view part);
  // The slot of the name, or the free slot where it would go.
  size_t Locate(const ZEVDBRecord* directory, std::string_view part, uint32_t hash) const;
  void Add(const ZEVDBRecord* directory, std::string_view part, uint32_t number);
  void Grow();

  const std::vector<ZEVDBRecord*>& records;
  std::vector<Slot> slots;  // a power of two, at most half of them used
  size_t used = 0;
  // Where the last name Find missed in the table would go, for the Insert of
  // that name that mostly follows; any change of the table forgets it.
  mutable const ZEVDBRecord* missDirectory = nullptr;
  mutable uint32_t missHash = 0;
  mutable size_t missSlot = 0;
  mutable bool missKnown = false;
};
