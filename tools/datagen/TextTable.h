#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "ZdbText.h"

// The resource text table: number, the conversions a text used as a format
// must hold ("-" none, else one letter per conversion: d, s, x or X), text.
// Numbers start at 1; gaps become empty texts.
class TextTable {
 public:
  explicit TextTable(const std::filesystem::path& path);
  void Write(ZdbText& out) const;
  // The conversion letters of a format text, or an error for a '%' that
  // starts no conversion the game's formatter knows.
  static std::string Conversions(const std::string& text, std::string& error);

 private:
  std::vector<std::string> texts_;
};
