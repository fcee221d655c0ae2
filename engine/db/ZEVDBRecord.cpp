/*
 * Builds the base part of a record and derives its full name from the parent links; with
 * ZEV_POISON_FREED, deleted storage is poisoned and held, not freed.
 */
#include "engine/db/ZEVDBRecord.h"

#include <utility>
#include <vector>

#include "platform/common/MemoryPoison.h"

ZEVDBRecord::ZEVDBRecord(uint32_t kind_, std::string name_, uint32_t flags_)
    : kind(kind_), flags(flags_), name(std::move(name_)) {}

std::string ZEVDBRecord::FullName() const {
  size_t size = name.size();
  for (const ZEVDBRecord* up = parent; up; up = up->parent) size += up->name.size() + 1;
  // The dots are filled in beforehand and the parts written from the end: for c under a.b, c goes
  // to 4, b to 2, a to 0.
  std::string full(size, '.');
  size_t end = size;
  for (const ZEVDBRecord* at = this; at; at = at->parent) {
    end -= at->name.size();
    full.replace(end, at->name.size(), at->name);
    if (end > 0) --end;
  }
  return full;
}

#ifdef ZEV_POISON_FREED
void* ZEVDBRecord::operator new(size_t size) { return ::operator new(size); }

void ZEVDBRecord::operator delete(void* storage, size_t size) {
  // Kept reachable, so the leak check does not take it for a leak.
  static auto* const kept = new std::vector<void*>;
  kept->push_back(storage);
  plat::PoisonMemory(storage, size);
}
#endif
