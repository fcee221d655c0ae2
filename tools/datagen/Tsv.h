#pragma once
#include <map>
#include <string>
#include <vector>

// A tab-separated source table: '#' lines and blank lines are comments,
// "!key value..." lines are directives, "[name]" lines open sections.
class Tsv {
 public:
  struct Row {
    int line = 0;
    std::vector<std::string> cells;
  };
  struct Section {
    std::vector<Row> rows;
    std::map<std::string, Row> directives;
  };

  explicit Tsv(const std::string& path);

  const std::string& Path() const { return path_; }
  // The rows before the first "[name]" line live in section "".
  const Section& Get(const std::string& section = "") const;
  bool Has(const std::string& section) const { return sections_.count(section) != 0; }
  [[noreturn]] void Fail(int line, const std::string& message) const;

  static long Number(const Tsv& file, const Row& row, size_t cell);
  static std::vector<long> Numbers(const Tsv& file, const Row& row, size_t cell);
  static long ParseNumber(const std::string& text, bool& ok);

 private:
  std::string path_;
  std::map<std::string, Section> sections_;
};
