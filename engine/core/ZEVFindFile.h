#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "platform/common/Files.h"

// A folder search (one record of the entry found and the search itself)
// and the file-time operations the data base cache relies on.
class ZEVFindFile : public ZEVBase {
 public:
  ~ZEVFindFile() override = default;

  // Starts a search with a pattern such as "SAVE\*.zdb"; false when
  // nothing matches. Data() is then the first entry.
  bool FindFirst(const char* pattern);
  // Moves to the next entry; false at the end.
  bool FindNext();
  const plat::FoundFile& Data() const { return found_[next_ - 1]; }

  // The file's last-write time as a local calendar time (when out is not
  // null); 1 on success, 0 when the file cannot be read.
  static int GetFileTime(const char* name, plat::CalendarTime* out);
  // 1 when a is older than b, 0 when equal, -1 when a is newer; a file
  // that cannot be read counts as time 0.
  static int CompareFileTime(const char* a, const char* b);

 private:
  std::vector<plat::FoundFile> found_;
  size_t next_ = 0;
};
