#include "engine/db/ZEVDBRecord.h"

#include <utility>
#include <vector>

#include "platform/common/MemoryPoison.h"

ZEVDBRecord::ZEVDBRecord(uint32_t kind_, std::string name_, uint32_t flags_)
    : kind(kind_), name(std::move(name_)), flags(flags_) {}

std::string ZEVDBRecord::ShortName() const {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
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
