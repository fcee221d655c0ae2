#pragma once
#include <string>
#include <string_view>

#include "engine/core/ZEVBase.h"

// A path builder for code page 932 paths. "\" and "/" both separate; a
// trail byte 0x5C of a double-byte character (表, ソ) is never taken for a
// separator. A path longer than 259 bytes raises -4.
class ZEVPath : public ZEVBase {
 public:
  static constexpr size_t kMaxLength = 259;

  ZEVPath() = default;
  explicit ZEVPath(std::string_view start);

  // Appends a relative path after a separator; leading ".\" are dropped
  // and each leading "..\" takes the last folder off (a path with a single
  // separator loses nothing).
  void Add(std::string_view relative);
  // Replaces the last component (a file name) by the relative path.
  void AddToDir(std::string_view relative);

  const char* c_str() const { return path.c_str(); }

  std::string path;

 private:
  void CheckLength() const;
};
