/*
 * Walks the bytes once, tracking the line's start, an open quote and a running '#' comment, and
 * gathers a message per broken rule instead of stopping at the first.
 */
#include "Cp932Lint.h"

#include <cstdio>

std::vector<std::string> Cp932Lint::Check(const std::string& path, const std::string& bytes) {
  std::vector<std::string> faults;
  auto fault = [&](int line, size_t col, const std::string& why) {
    faults.push_back(path + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + why);
  };
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) fault(1, 1, "byte-order mark");
  int line = 1;
  size_t lineStart = 0;
  bool quoted = false, comment = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t col = i - lineStart + 1;
    if (c == '\n' || c == '\r') {
      if (quoted) fault(line, col, "text not closed on its line");
      // CR and LF both end a text or comment, but only LF advances the line, so a CR LF pair
      // counts once.
      if (c == '\n') ++line, lineStart = i + 1;
      quoted = comment = false;
      continue;
    }
    if (IsLead(c)) {
      if (i + 1 >= bytes.size() || !IsTrail(static_cast<unsigned char>(bytes[i + 1]))) {
        fault(line, col, "broken double-byte character");
        // Only the lead byte is passed over, so the next byte is judged on its own.
        continue;
      }
      if (!quoted && !comment) fault(line, col, "double-byte text outside quotes");
      if (quoted && bytes[i + 1] == '\\' && i + 2 < bytes.size() &&
          (bytes[i + 2] == 'r' || bytes[i + 2] == 'n' || bytes[i + 2] == 't'))
        fault(line, col, "double-byte character ending in a backslash before r, n or t");
      // Steps over the trail byte too: one such as 0x81 would otherwise be taken for the lead of a
      // new pair.
      ++i;
      continue;
    }
    if (c != '\t' && (c < 0x20 || c > 0x7E)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02X", c);
      fault(line, col, std::string("byte ") + hex + " the tokenizer rejects");
      continue;
    }
    if (comment) continue;
    if (c == '"')
      quoted = !quoted;
    else if (c == '#' && !quoted)
      comment = true;
  }
  if (quoted) fault(line, bytes.size() - lineStart + 1, "text not closed at the end");
  return faults;
}
