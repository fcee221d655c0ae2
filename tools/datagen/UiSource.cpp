/*
 * Turns a UI source text into lines of words and key=value settings, and refuses malformed ones
 * with an exception that names the place. ReadUiLines drops comments and blank lines and passes
 * the rest to Split, which sets indentation, words and keys apart. Whoever handles a line then
 * asks its UiKeys for values, and each asking marks the key as used. Finish must come after the
 * last of these reads, since it refuses the keys still unmarked.
 */
#include "UiSource.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

void UiWhere::Fail(const std::string& message) const { throw std::runtime_error(Str() + ": " + message); }

std::string UiKeys::Get(const std::string& key, const std::string& fallback) {
  used_.insert(key);
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

std::string UiKeys::Need(const std::string& key) {
  if (!Has(key)) at_.Fail("missing " + key + "=");
  return Get(key);
}

// The whole text must be a number: used counts the characters taken, so "21px" stops at 2 of 4 and
// fails. For hex the prefix is added back: "0x10" gives 2 digits plus 2. A failed conversion sets
// used to 0, which no non-empty text matches; empty text has its own test.
long UiKeys::ParseNumber(const UiWhere& at, const std::string& text) {
  size_t used = 0;
  long value = 0;
  try {
    if (text.rfind("0x", 0) == 0)
      value = static_cast<long>(std::stoul(text.substr(2), &used, 16)), used += 2;
    else if (text.rfind("-0x", 0) == 0)
      value = -static_cast<long>(std::stoul(text.substr(3), &used, 16)), used += 3;
    else
      value = std::stol(text, &used, 10);
  } catch (const std::exception&) {
    used = 0;
  }
  if (text.empty() || used != text.size()) at.Fail("not a number: " + text);
  return value;
}

// The fallback stands in for a missing key; a key given with an empty value still fails in
// ParseNumber.
long UiKeys::Number(const std::string& key, long fallback) {
  return Has(key) ? ParseNumber(at_, Get(key)) : (used_.insert(key), fallback);
}

long UiKeys::NeedNumber(const std::string& key) { return ParseNumber(at_, Need(key)); }

std::vector<long> UiKeys::Numbers(const std::string& key, size_t n) {
  std::string text = Get(key);
  std::vector<long> values;
  std::stringstream parts(text);
  for (std::string part; std::getline(parts, part, ',');) values.push_back(ParseNumber(at_, part));
  if (values.size() != n) at_.Fail(key + "= wants " + std::to_string(n) + " numbers: " + text);
  return values;
}

// Need comes first so that a missing key is reported as missing, not as a wrong count.
std::vector<long> UiKeys::NeedNumbers(const std::string& key, size_t n) {
  Need(key);
  return Numbers(key, n);
}

// A first digit selects the number form; otherwise the flags are or-ed, so CENTER|VCENTER gives
// 0x1 | 0x4 = 5. LEFT adds no bit.
long UiKeys::Style(const std::string& key) {
  static const std::map<std::string, long> flags = {
      {"LEFT", 0x0},       {"CENTER", 0x1},      {"RIGHT", 0x2},       {"VCENTER", 0x4},  {"BOTTOM", 0x8},
      {"WORDBREAK", 0x10}, {"SINGLELINE", 0x20}, {"EXPANDTABS", 0x40}, {"NOCLIP", 0x100},
  };
  std::string text = Need(key);
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') return ParseNumber(at_, text);
  long style = 0;
  std::stringstream parts(text);
  for (std::string part; std::getline(parts, part, '|');) {
    auto it = flags.find(part);
    if (it == flags.end()) at_.Fail("unknown text-format flag '" + part + "' in " + key + "=");
    style |= it->second;
  }
  return style;
}

void UiKeys::Finish(const std::string& what) {
  for (const auto& [key, value] : values_)
    if (!used_.count(key)) at_.Fail(what + " takes no " + key + "=");
}

namespace {

// Splits a line (comment removed) into words and key=value settings.
UiLine Split(const UiWhere& at, const std::string& text) {
  UiLine line;
  line.at = at;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '\t') at.Fail("indent with spaces, not tabs");
  line.indent = int(i);
  std::map<std::string, std::string> keys;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::string token;
    bool quoted = false, sawValue = false;
    // Inside quotes a space belongs to the token, and the quotes themselves are dropped:
    // caption="A B" becomes the token caption=A B.
    for (; i < text.size() && (quoted || text[i] != ' '); ++i) {
      if (text[i] == '"') {
        quoted = !quoted;
        sawValue = true;
        continue;
      }
      if (text[i] == '\t') at.Fail("a tab inside a statement");
      token += text[i];
    }
    if (quoted) at.Fail("text not closed on its line");
    // The first '=' splits, so a value may hold further ones.
    size_t eq = token.find('=');
    if (eq == std::string::npos) {
      if (sawValue) at.Fail("a quoted text must follow a key=: " + token);
      if (!keys.empty()) at.Fail("'" + token + "' after the first key=");
      line.words.push_back(token);
      continue;
    }
    std::string key = token.substr(0, eq);
    if (key.empty()) at.Fail("'=' without a key");
    if (keys.count(key)) at.Fail(key + "= given twice");
    keys[key] = token.substr(eq + 1);
  }
  line.keys = UiKeys(at, std::move(keys));
  return line;
}

// The line without its comment: '#' outside quotes ends it.
std::string StripComment(const std::string& text) {
  // Quotes toggle as in Split; an unclosed one keeps the '#' in the text, and Split then refuses
  // the line.
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == '#' && !quoted) return text.substr(0, i);
  }
  return text;
}

}  // namespace

std::vector<UiLine> ReadUiLines(const std::string& path) {
  // Binary mode keeps a '\r' visible on platforms that would otherwise translate line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  std::vector<UiLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    UiWhere at{path, number};
    if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) at.Fail("byte-order mark");
    if (text.find('\r') != std::string::npos) at.Fail("carriage return (write lines ending in LF only)");
    text = StripComment(text);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    lines.push_back(Split(at, text));
  }
  return lines;
}
