#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

// A place in a UI source, for messages: "FILE:LINE".
struct UiWhere {
  std::string file;
  int line = 0;
  std::string Str() const { return file + ":" + std::to_string(line); }
  [[noreturn]] void Fail(const std::string& message) const;
};

// The key=value settings of one statement. Every key must be read once;
// Finish refuses the ones nobody asked for, naming what does not take them.
class UiKeys {
 public:
  UiKeys() = default;
  UiKeys(const UiWhere& at, std::map<std::string, std::string> values) : at_(at), values_(std::move(values)) {}

  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  // The raw text; Need fails when the key is missing.
  std::string Get(const std::string& key, const std::string& fallback = "");
  std::string Need(const std::string& key);
  long Number(const std::string& key, long fallback);
  long NeedNumber(const std::string& key);
  // "a,b,...": exactly n numbers.
  std::vector<long> Numbers(const std::string& key, size_t n);
  std::vector<long> NeedNumbers(const std::string& key, size_t n);
  // "NAME|NAME|..." of the text-format flags, or a number.
  long Style(const std::string& key);
  void Finish(const std::string& what);

  const UiWhere& At() const { return at_; }
  static long ParseNumber(const UiWhere& at, const std::string& text);

 private:
  UiWhere at_;
  std::map<std::string, std::string> values_;
  std::set<std::string> used_;
};

// One non-empty line of a UI source: its indentation (spaces), the words
// before the first key and the keys. Quoted values keep their spaces;
// '#' outside quotes starts a comment.
struct UiLine {
  UiWhere at;
  int indent = 0;
  std::vector<std::string> words;
  UiKeys keys;
};

std::vector<UiLine> ReadUiLines(const std::string& path);
