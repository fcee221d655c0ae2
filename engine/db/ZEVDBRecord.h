#pragma once
// Base of the five kinds of data base record: a full dotted name, a kind, a
// lock count of the holders that attached it, and flags (bit 0: const).
#include <cstdint>
#include <string>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVCounter.h"

// Kind codes of records; 0 in a lookup means any kind.
enum ZEVDBRecordType : uint32_t {
  ZEV_DBREC_ANY = 0,
  ZEV_DBREC_NUMBER = 1,
  ZEV_DBREC_STRING = 2,
  ZEV_DBREC_NUMBERARRAY = 3,
  ZEV_DBREC_STRINGARRAY = 4,
  ZEV_DBREC_DIRECTORY = 5,
};

// Flag bit set on records the definition text marks const (never enforced).
constexpr uint32_t ZEV_DBREC_CONST = 1;

class ZEVDBRecord : public ZEVBase {
 public:
  ZEVDBRecord(uint32_t kind, std::string name, uint32_t flags);
  ~ZEVDBRecord() override = default;
  ZEVDBRecord(const ZEVDBRecord&) = delete;
  ZEVDBRecord& operator=(const ZEVDBRecord&) = delete;

  // The part of the name after its last '.' (the whole name without one).
  std::string ShortName() const;

#ifdef ZEV_POISON_FREED
  // Debug and sanitizer builds keep a deleted record's storage, poisoned,
  // for the rest of the run: a holder that uses the record after a forced
  // deletion reads the poison (the sanitizer reports the access) and never
  // reaches a newer record in its place. Release builds free it. The new
  // beside it is the global one, declared here so the pair matches.
  static void* operator new(size_t size);
  static void operator delete(void* storage, size_t size);
#endif

  const uint32_t kind;
  const std::string name;
  ZEVCounter lockCount;
  uint32_t flags;
};
