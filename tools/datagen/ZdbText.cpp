/*
 * Builds definition-language text in memory, one statement per call, and writes it to disk on
 * Save. Names and string values are checked before their statement is appended, and a refusal is
 * thrown as an exception that names the culprit. The nesting depth is shared state: BeginStruct
 * raises it, EndStruct lowers it, and the statements between are indented by it. Begin and end
 * calls therefore have to pair up.
 */
#include "ZdbText.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {
const char* const kKeywords[] = {"NUMBER", "STRING", "NUMBERARRAY", "STRINGARRAY",   "STRUCT",
                                 "ENUM",   "DEFINE", "INCLUDE",     "COMMENT_START", "COMMENT_END"};
}

// Returns a phrase that callers place after the text's name in their message. Keywords are
// compared with the whole value, so "NUMBER" is refused while "NUMBERS" passes.
std::string ZdbText::CheckText(const std::string& value) {
  if (value.find('"') != std::string::npos) return "holds a double quote";
  if (value.find_first_of("\r\n") != std::string::npos) return "holds a line break";
  if (!value.empty() && value[0] == '#') return "begins with '#'";
  for (const char* k : kKeywords)
    if (value == k) return "equals a keyword";
  // The bytes must be unsigned here: as signed chars, UTF-8 bytes of 0x80 and up would be negative
  // and count as control bytes.
  for (unsigned char c : value)
    if (c < 0x20 && c != '\t') return "holds a control byte";
  return {};
}

// Accepts dot-separated parts that begin with a letter or underscore. A part before a dot must not
// end in an underscore, though the last part may: "a_.b" is refused and "a_" accepted. Empty
// parts, as in "a..b" or "a.", and an empty name are refused too.
void ZdbText::CheckName(const std::string& name) {
  bool startOfPart = true;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      if (startOfPart || (i > 0 && name[i - 1] == '_')) throw std::runtime_error("bad record name: " + name);
      startOfPart = true;
      continue;
    }
    if (!(letter || digit || c == '_') || (startOfPart && digit)) throw std::runtime_error("bad record name: " + name);
    startOfPart = false;
  }
  if (name.empty() || startOfPart) throw std::runtime_error("bad record name: " + name);
}

void ZdbText::Indent() { out_.append(depth_, '\t'); }

void ZdbText::BeginStruct(const std::string& name) {
  CheckName(name);
  Indent();
  out_ += "STRUCT " + name + " = {\n";
  ++depth_;
}

void ZdbText::EndStruct() {
  if (depth_ == 0) throw std::logic_error("EndStruct without BeginStruct");
  // Lowered before indenting so that the closing brace lines up with its STRUCT line.
  --depth_;
  Indent();
  out_ += "};\n";
}

void ZdbText::Number(const std::string& name, long value) {
  CheckName(name);
  Indent();
  out_ += "NUMBER " + name + " = " + std::to_string(value) + ";\n";
}

void ZdbText::Hex(const std::string& name, unsigned long value) {
  CheckName(name);
  char buf[16];
  // The mask keeps the low 32 bits where long is wider, so -1 comes out as 0xFFFFFFFF and the ten
  // characters fit the buffer.
  std::snprintf(buf, sizeof buf, "0x%08lX", value & 0xFFFFFFFFul);
  // The reader knows only a lower-case x; digits may be either case.
  Indent();
  out_ += "NUMBER " + name + " = " + buf + ";\n";
}

void ZdbText::String(const std::string& name, const std::string& value) {
  CheckName(name);
  std::string why = CheckText(value);
  if (!why.empty()) throw std::runtime_error("text of " + name + " " + why + ": " + value);
  Indent();
  out_ += "STRING " + name + " = \"" + value + "\";\n";
}

// With perLine 0 the values share one line; otherwise a new line starts before every perLine-th
// value. Five values at perLine 2 break before indexes 0, 2 and 4. The last value keeps its comma
// as well.
void ZdbText::NumberArray(const std::string& name, const std::vector<long>& values, size_t perLine) {
  CheckName(name);
  if (values.empty()) throw std::runtime_error("empty array " + name);
  Indent();
  out_ += "NUMBERARRAY " + name + "[" + std::to_string(values.size()) + "] = {";
  for (size_t i = 0; i < values.size(); ++i) {
    if (perLine && i % perLine == 0) {
      out_ += "\n";
      Indent();
      out_ += "\t";
    } else if (i) {
      out_ += " ";
    }
    out_ += std::to_string(values[i]) + ",";
  }
  if (perLine) {
    out_ += "\n";
    Indent();
  }
  out_ += "};\n";
}

void ZdbText::StringArray(const std::string& name, const std::vector<std::string>& values) {
  CheckName(name);
  if (values.empty()) throw std::runtime_error("empty array " + name);
  Indent();
  out_ += "STRINGARRAY " + name + "[" + std::to_string(values.size()) + "] = {\n";
  for (const auto& v : values) {
    std::string why = CheckText(v);
    if (!why.empty()) throw std::runtime_error("text in " + name + " " + why + ": " + v);
    Indent();
    out_ += "\t\"" + v + "\",\n";
  }
  Indent();
  out_ += "};\n";
}

void ZdbText::Comment(const std::string& text) {
  Indent();
  out_ += "# " + text + "\n";
}

void ZdbText::Save(const std::string& path) const {
  // Binary mode keeps line ends as a single newline byte on every platform. A failed open shows up
  // in the test after the write.
  std::ofstream out(path, std::ios::binary);
  out << out_;
  if (!out) throw std::runtime_error(path + ": cannot write");
}
