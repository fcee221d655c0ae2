#pragma once
#include <string>
#include <vector>

// Writes definition-language text (UTF-8 here; converted to code page 932
// afterwards). Refuses what the game's reader cannot take back: names that
// are not words, texts holding a double quote or a line break, texts that
// begin with '#' or equal a keyword, and empty arrays.
class ZdbText {
 public:
  void BeginStruct(const std::string& name);
  void EndStruct();
  void Number(const std::string& name, long value);
  void Hex(const std::string& name, unsigned long value);
  void String(const std::string& name, const std::string& value);
  void NumberArray(const std::string& name, const std::vector<long>& values, size_t perLine = 0);
  void StringArray(const std::string& name, const std::vector<std::string>& values);
  void Comment(const std::string& text);
  void Raw(const std::string& text) { out_ += text; }

  const std::string& Text() const { return out_; }
  void Save(const std::string& path) const;

  // Empty when the text is safe for the reader, else the reason.
  static std::string CheckText(const std::string& value);

 private:
  void Indent();
  static void CheckName(const std::string& name);
  std::string out_;
  int depth_ = 0;
};
