/*
 * Maps a directory and a name part to a record number, by walking the child list of a small
 * directory or by linear probing in a shared hash table. Insert moves a directory's children to
 * the table when its list is full enough, and Erase then closes gaps so that probes stay unbroken.
 * Probes compare names through the record table, so a record must stay there, with parent and name
 * unchanged, until its slot is erased.
 */
#include "engine/db/ZEVDBNameIndex.h"

#include <cstring>

#include "engine/db/ZEVDBRecord.h"
#include "engine/db/ZEVDBRecordDirectory.h"

bool ZEVDBNameIndex::InTable(const ZEVDBRecord* directory) const {
  return !directory || static_cast<const ZEVDBRecordDirectory*>(directory)->indexed;
}

uint32_t ZEVDBNameIndex::Hash(const ZEVDBRecord* directory, std::string_view part) {
  uint64_t h = (reinterpret_cast<uintptr_t>(directory) ^ part.size()) * 0x9E3779B97F4A7C15ull;
  size_t i = 0;
  for (; i + 8 <= part.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, part.data() + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  uint64_t rest = 0;
  std::memcpy(&rest, part.data() + i, part.size() - i);
  h = (h ^ rest) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return static_cast<uint32_t>(h >> 32);
}

size_t ZEVDBNameIndex::Locate(const ZEVDBRecord* directory, std::string_view part, uint32_t hash) const {
  const size_t mask = slots.size() - 1;
  // Ends because Add keeps at least half the slots free; the table must not be empty, or the mask
  // would be wrong.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots[i];
    if (slot.number == kNone) return i;
    if (slot.hash != hash) continue;
    const ZEVDBRecord& record = *records[slot.number];
    if (record.Parent() == directory && record.ShortName() == part) return i;
  }
}

uint32_t ZEVDBNameIndex::Find(const ZEVDBRecord* directory, std::string_view part) const {
  // InTable casts without checking the kind, so records of other kinds have to leave first.
  if (directory && directory->kind != ZEV_DBREC_DIRECTORY) return kNone;
  if (!InTable(directory)) {
    for (uint32_t child : *static_cast<const ZEVDBRecordDirectory*>(directory)) {
      if (records[child]->ShortName() == part) return child;
    }
    return kNone;
  }
  if (slots.empty()) return kNone;
  const uint32_t hash = Hash(directory, part);
  const size_t at = Locate(directory, part, hash);
  if (slots[at].number == kNone) {
    missDirectory = directory;
    missHash = hash;
    missSlot = at;
    missKnown = true;
  }
  return slots[at].number;
}

void ZEVDBNameIndex::Grow() {
  std::vector<Slot> old(slots.empty() ? 64 : slots.size() * 2);
  old.swap(slots);
  const size_t mask = slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.number == kNone) continue;
    // The stored hash gives the new home without reading the record, and names are distinct, so
    // the first free slot will do.
    size_t i = slot.hash & mask;
    while (slots[i].number != kNone) i = (i + 1) & mask;
    slots[i] = slot;
  }
}

void ZEVDBNameIndex::Insert(ZEVDBRecord* directory, std::string_view part, uint32_t number) {
  if (!InTable(directory)) {
    auto& children = *static_cast<ZEVDBRecordDirectory*>(directory);
    // The new record is not in the list yet: with 32 children listed, those 32 move and the 33rd
    // follows them.
    if (children.size() < kFewChildren) return;
    // Too many to search the list: the children move to the table.
    children.indexed = true;
    for (uint32_t child : children) Add(directory, records[child]->ShortName(), child);
  }
  Add(directory, part, number);
}

void ZEVDBNameIndex::Add(const ZEVDBRecord* directory, std::string_view part, uint32_t number) {
  // 64 slots take 32 names; the 33rd gives 66 > 64 and doubles the table, which makes a remembered
  // slot stale.
  if ((used + 1) * 2 > slots.size()) {
    Grow();
    missKnown = false;
  }
  const uint32_t hash = Hash(directory, part);
  // The hash is enough here: a new name with the same hash would end its probe at the same free
  // slot.
  const bool missed = missKnown && missDirectory == directory && missHash == hash;
  slots[missed ? missSlot : Locate(directory, part, hash)] = {number, hash};
  missKnown = false;
  ++used;
}

// Takes the slot out and moves later slots of the probe run back into the
// hole, so no marker of a removed name is left behind.
void ZEVDBNameIndex::Erase(const ZEVDBRecord* directory, std::string_view part) {
  if (!InTable(directory) || slots.empty()) return;
  const size_t mask = slots.size() - 1;
  size_t hole = Locate(directory, part, Hash(directory, part));
  if (slots[hole].number == kNone) return;
  missKnown = false;
  --used;
  // A hole inside a run would end later probes too early. With 64 slots, hole 62 and next 1, an
  // entry of home 62 moves back, but one of home 63 or 0 stays, as its probe never visits 62.
  for (size_t next = (hole + 1) & mask; slots[next].number != kNone; next = (next + 1) & mask) {
    const size_t home = slots[next].hash & mask;
    // The slot may move back when its home is not between the hole and it.
    const bool movable = hole < next ? (home <= hole || home > next) : (home <= hole && home > next);
    if (movable) {
      slots[hole] = slots[next];
      hole = next;
    }
  }
  slots[hole] = Slot{};
}

void ZEVDBNameIndex::Clear() {
  slots.clear();
  used = 0;
  missKnown = false;
}
