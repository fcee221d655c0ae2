#pragma once
#include <memory>

#include "engine/core/ZEVBase.h"
#include "game/rules/Report.h"

// Holds one report record while the rules fill it. Committing hands it to the
// Report; a record never committed is deleted with its holder and uses no ID.
template <class T>
class ReportFile : public ZEVBase {
 public:
  ReportFile() : record(std::make_unique<T>()) {}
  ~ReportFile() override = default;

  T& operator*() { return static_cast<T&>(*record); }
  T* operator->() { return static_cast<T*>(record.get()); }
  bool Pending() const { return record != nullptr; }

  void Commit(Report& report) { report.Commit(record); }

 private:
  std::unique_ptr<Report::TBase> record;
};
