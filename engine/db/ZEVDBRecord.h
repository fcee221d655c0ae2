#pragma once
// Base of the five kinds of data base record: a name, a kind, a lock count
// of the holders that attached it, and flags (bit 0: const).
//
// A record is made with its full dotted name. Once the manager registers
// it, the record keeps only its own part of the name and a link to the
// directory above it, so a deep tree costs no more than its parts: the full
// name is built from the links when asked for.
#include <cstdint>
#include <string>
#include <string_view>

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

  // The full dotted name.
  std::string FullName() const;
  // The part of the name after its last '.' (the whole name without one).
  std::string_view ShortName() const {
    if (number != kUnregistered) return name;
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string_view(name) : std::string_view(name).substr(dot + 1);
  }
  // The directory the record is listed in; null at the top level and while
  // the record is not registered.
  const ZEVDBRecord* Parent() const { return parent; }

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
  ZEVCounter lockCount;
  uint32_t flags;

 private:
  friend class ZEVDBMng;
  static constexpr uint32_t kUnregistered = 0xFFFFFFFFu;

  // The full name until the record is registered, then its last part.
  std::string name;
  const ZEVDBRecord* parent = nullptr;
  uint32_t number = kUnregistered;
};
