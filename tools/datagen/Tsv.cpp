/*
 * Parses the whole file in the constructor into sections of rows and directives; the readers then
 * take cells from them and turn them into numbers. Each row keeps its line number, so a fault
 * found long after parsing can still name its place.
 */
#include "Tsv.h"

#include <fstream>
#include <stdexcept>

namespace {
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  // Several tabs may align columns: empty cells between them are padding.
  std::vector<std::string> kept;
  // A column can't be left blank, because the cells after it would move left.
  for (auto& c : cells)
    if (!c.empty()) kept.push_back(c);
  return kept;
}
}  // namespace

Tsv::Tsv(const std::string& path) : path_(path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  std::string line;
  std::string current;
  // The unnamed section exists from the start, so Get() succeeds even on a file without rows.
  sections_[current];
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The file is read in binary mode, which leaves the CR of a CR LF ending in the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) Fail(number, "byte-order mark");
    // '#' counts only as the first character of a line; further in, it is data.
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      if (line.back() != ']') Fail(number, "unclosed section name");
      current = line.substr(1, line.size() - 2);
      if (sections_.count(current)) Fail(number, "section [" + current + "] twice");
      sections_[current];
      continue;
    }
    Row row{number, SplitTabs(line)};
    if (row.cells.empty()) continue;
    if (row.cells[0][0] == '!') {
      std::string key = row.cells[0].substr(1);
      row.cells.erase(row.cells.begin());
      // The key cell is gone, so values start at cell 0. A repeated directive replaces the earlier
      // one.
      sections_[current].directives[key] = row;
    } else {
      sections_[current].rows.push_back(row);
    }
  }
}

const Tsv::Section& Tsv::Get(const std::string& section) const {
  auto it = sections_.find(section);
  if (it == sections_.end()) throw std::runtime_error(path_ + ": no section [" + section + "]");
  return it->second;
}

void Tsv::Fail(int line, const std::string& message) const {
  throw std::runtime_error(path_ + ":" + std::to_string(line) + ": " + message);
}

// Accepts decimal or "0x" numbers and sets `ok` only if the whole text was used: "12a" stops after
// 2 of 3 characters and fails. Overflow is caught and gives 0 with `ok` false.
long Tsv::ParseNumber(const std::string& text, bool& ok) {
  ok = false;
  if (text.empty()) return 0;
  size_t used = 0;
  long value = 0;
  try {
    if (text.rfind("0x", 0) == 0)
      value = static_cast<long>(std::stoul(text.substr(2), &used, 16)), used += 2;
    else
      value = std::stol(text, &used, 10);
  } catch (const std::exception&) {
    return 0;
  }
  ok = used == text.size();
  return value;
}

long Tsv::Number(const Tsv& file, const Row& row, size_t cell) {
  if (cell >= row.cells.size()) file.Fail(row.line, "missing column " + std::to_string(cell + 1));
  bool ok = false;
  long v = ParseNumber(row.cells[cell], ok);
  if (!ok) file.Fail(row.line, "not a number: " + row.cells[cell]);
  return v;
}

std::vector<long> Tsv::Numbers(const Tsv& file, const Row& row, size_t cell) {
  if (cell >= row.cells.size()) file.Fail(row.line, "missing column " + std::to_string(cell + 1));
  std::vector<long> values;
  const std::string& text = row.cells[cell];
  size_t start = 0;
  // The "<=" lets a trailing comma produce one last empty part, so "1,2," is rejected rather than
  // read as two numbers.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma - start);
    while (!part.empty() && part[0] == ' ') part.erase(0, 1);
    bool ok = false;
    long v = ParseNumber(part, ok);
    if (!ok) file.Fail(row.line, "not a number list: " + text);
    values.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return values;
}
