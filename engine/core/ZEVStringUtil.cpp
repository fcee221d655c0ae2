#include "engine/core/ZEVStringUtil.h"

#include "platform/common/Text.h"

std::string ReplaceAll(std::string text, std::string_view search, std::string_view replacement) {
  if (search.empty()) return text;
  bool restart = replacement.find(search) == std::string_view::npos;
  size_t from = 0;
  for (size_t at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
    text.replace(at, search.size(), replacement);
    from = restart ? 0 : at + replacement.size();
  }
  return text;
}

std::string ToWide(std::string_view text932) { return plat::Cp932ToUtf8(text932); }
