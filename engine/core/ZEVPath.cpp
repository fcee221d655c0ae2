/*
 * Builds a path by appending to one string and checks its length once the parts are joined.
 * Separators in the stored path are found by a scan from its start, since only that tells a real
 * one from the trail byte of a double-byte character.
 */
#include "engine/core/ZEVPath.h"

#include <vector>

#include "engine/core/ZEVException.h"
#include "platform/common/Text.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Positions of the separators, stepping over double-byte characters.
std::vector<size_t> Separators(const std::string& s) {
  std::vector<size_t> at;
  for (size_t i = 0; i < s.size(); ++i) {
    if (plat::IsLead932(uint8_t(s[i]))) {
      ++i;
      continue;
    }
    if (IsSeparator(s[i])) at.push_back(i);
  }
  return at;
}

bool EndsWithSeparator(const std::string& s) {
  std::vector<size_t> at = Separators(s);
  return !at.empty() && at.back() == s.size() - 1;
}

bool StartsWith(std::string_view s, std::string_view a, std::string_view b) {
  return s.substr(0, a.size()) == a || s.substr(0, b.size()) == b;
}

}  // namespace

ZEVPath::ZEVPath(std::string_view start) : path(start) { CheckLength(); }

void ZEVPath::Add(std::string_view relative) {
  if (!path.empty() && !EndsWithSeparator(path)) path += '\\';
  while (true) {
    if (StartsWith(relative, ".\\", "./")) {
      relative.remove_prefix(2);
    } else if (StartsWith(relative, "..\\", "../")) {
      relative.remove_prefix(3);
      std::vector<size_t> at = Separators(path);
      // With "a\b\" the separators are at 1 and 3, so the path is cut to 2 bytes, "a\", and still
      // ends with a separator for the next part.
      if (at.size() >= 2) path.resize(at[at.size() - 2] + 1);
    } else {
      break;
    }
  }
  path += relative;
  CheckLength();
}

void ZEVPath::AddToDir(std::string_view relative) {
  if (!EndsWithSeparator(path)) {
    std::vector<size_t> at = Separators(path);
    // The cut takes the separator too and Add puts it back: "a\b.txt" becomes "a", then "a\" and
    // the new part.
    path.resize(at.empty() ? 0 : at.back());
  }
  Add(relative);
}

void ZEVPath::CheckLength() const {
  if (path.size() > kMaxLength) ZEV_THROW(kExcFileFailed, "パス名が長すぎます(path=%s)", path.c_str());
}
