/*
 * Collects all matches in FindFirst and then walks the list. next_ stands one past the current
 * entry, so Data needs a successful find before it.
 */
#include "engine/core/ZEVFindFile.h"

bool ZEVFindFile::FindFirst(const char* pattern) {
  found_ = plat::FindFiles(pattern ? pattern : "");
  next_ = 0;
  return FindNext();
}

bool ZEVFindFile::FindNext() {
  if (next_ >= found_.size()) return false;
  ++next_;
  return true;
}

int ZEVFindFile::GetFileTime(const char* name, plat::CalendarTime* out) {
  auto mtime = plat::FileMTime(name ? name : "");
  if (!mtime) return 0;
  if (out) *out = plat::ToLocalCalendar(*mtime);
  return 1;
}

int ZEVFindFile::CompareFileTime(const char* a, const char* b) {
  // Two unreadable files both count as 0 and so compare as equal.
  int64_t ta = plat::FileMTime(a ? a : "").value_or(0);
  int64_t tb = plat::FileMTime(b ? b : "").value_or(0);
  return ta < tb ? 1 : ta == tb ? 0 : -1;
}
