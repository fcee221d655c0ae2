#pragma once
// The order of the define map: byte-wise, as std::string orders. A define
// can be found by a view, or by the text of a prefix, '.' and a name
// without that text being built.
#include <algorithm>
#include <string_view>

struct ZEVDBDefineOrder {
  using is_transparent = void;

  // The text prefix + "." + name.
  struct Joined {
    std::string_view prefix;
    std::string_view name;
  };

  bool operator()(std::string_view a, std::string_view b) const { return a < b; }
  bool operator()(std::string_view a, const Joined& b) const { return Compare(a, b) < 0; }
  bool operator()(const Joined& a, std::string_view b) const { return Compare(b, a) > 0; }

  // <0, 0 or >0 as a is before, equal to or after the joined text.
  static int Compare(std::string_view a, const Joined& b) {
    for (std::string_view piece : {b.prefix, std::string_view("."), b.name}) {
      const size_t n = std::min(a.size(), piece.size());
      if (const int c = a.substr(0, n).compare(piece.substr(0, n)); c != 0) return c;
      if (a.size() < piece.size()) return -1;
      a.remove_prefix(n);
    }
    return a.empty() ? 0 : 1;
  }
};
