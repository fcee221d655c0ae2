#pragma once
// A counted reference to a record of class T: made by attaching the record
// (must exist, of T's kind), it gives the lock back when it goes, unless it
// was released before. Release gives it back at once; releasing again steps
// the count again and raises -1 when it is 0, as a release by hand does. The
// handle does not keep the record alive: a forced deletion frees it anyway.
#include <string>
#include <utility>

#include "engine/db/ZEVDBMng.h"

template <class T>
class ZEVDBHandle {
 public:
  ZEVDBHandle() = default;
  explicit ZEVDBHandle(const std::string& name)
      : record_(ZEVDBMng::GetInstance().AttachRecordAs<T>(name)), held_(true) {}
  ~ZEVDBHandle() {
    // A destructor cannot raise: a count someone else took to 0 stays there.
    if (held_ && record_->lockCount != 0u) --record_->lockCount;
  }
  // For T the record base: attaches a record of the kind (0: any).
  ZEVDBHandle(const std::string& name, uint32_t kind)
      : record_(static_cast<T*>(ZEVDBMng::GetInstance().AttachRecord(name, kind))), held_(true) {}
  ZEVDBHandle(ZEVDBHandle&& other) noexcept
      : record_(std::exchange(other.record_, nullptr)), held_(std::exchange(other.held_, false)) {}
  ZEVDBHandle& operator=(ZEVDBHandle&& other) noexcept {
    ZEVDBHandle gone(std::move(*this));
    record_ = std::exchange(other.record_, nullptr);
    held_ = std::exchange(other.held_, false);
    return *this;
  }
  ZEVDBHandle(const ZEVDBHandle&) = delete;
  ZEVDBHandle& operator=(const ZEVDBHandle&) = delete;

  void Release() {
    --record_->lockCount;
    held_ = false;
  }

  T* get() const { return record_; }
  T* operator->() const { return record_; }
  T& operator*() const { return *record_; }

 private:
  T* record_ = nullptr;
  bool held_ = false;
};
