/*
 * Edits copies of byte strings and converts code page 932 text through the platform layer.
 */
#include "engine/core/ZEVStringUtil.h"

#include "platform/common/Text.h"

std::string ReplaceAll(std::string text, std::string_view search, std::string_view replacement) {
  if (search.empty()) return text;
  // Restarting at 0 finds matches formed across a joint: "ab" replaced by "" turns "aabb" into
  // "ab", then into "".
  bool restart = replacement.find(search) == std::string_view::npos;
  size_t from = 0;
  for (size_t at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
    text.replace(at, search.size(), replacement);
    from = restart ? 0 : at + replacement.size();
  }
  return text;
}

std::string CutToChars(std::string_view text932, size_t maxBytes) {
  size_t end = 0;
  while (end < text932.size()) {
    // A lead byte at the very end puts `next` beyond the text, so half a character is left out.
    const size_t next = end + (plat::IsLead932(uint8_t(text932[end])) ? 2 : 1);
    if (next > maxBytes || next > text932.size()) break;
    end = next;
  }
  return std::string(text932.substr(0, end));
}

std::string ToWide(std::string_view text932) { return plat::Cp932ToUtf8(text932); }
