#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ZdbText.h"

// The resource text table: number, the conversions a text used as a format
// must hold ("-" none, else one letter per conversion: d, s, x or X), text.
// Numbers start at 1; gaps become empty texts. The screens' captions follow
// the highest numbered text, equal captions sharing one number.
class TextTable {
 public:
  explicit TextTable(const std::filesystem::path& path);
  void Write(ZdbText& out) const;
  // The number of a caption (checked by the caller), added when new.
  long AddCaption(const std::string& text);
  long Count() const { return static_cast<long>(texts_.size()); }
  // The conversion letters of a format text, or an error for a '%' that
  // starts no conversion the game's formatter knows.
  static std::string Conversions(const std::string& text, std::string& error);

 private:
  std::vector<std::string> texts_;
  std::map<std::string, long> captions_;
};
