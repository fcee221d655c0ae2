#pragma once
#include <string>
#include <vector>

// Byte rules of a code page 932 data base file as the game's tokenizer
// takes it: printable ASCII, tab, CR, LF and valid double-byte pairs only;
// double-byte text only between quotes or in a '#' comment; no byte-order
// mark; no pair whose trail byte is a backslash directly before r, n or t
// inside a text (the resource texts' escapes would cut it).
class Cp932Lint {
 public:
  // One message per fault, "file:line:column: reason".
  static std::vector<std::string> Check(const std::string& path, const std::string& bytes);
  static bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
  static bool IsTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
};
