#include "engine/core/StrFormat.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kMaxSpec = 255;
constexpr int kMaxWidth = 255;

struct Spec {
  bool left = false, zero = false, plus = false, space = false, alt = false;
  int width = 0;
  int precision = -1;
  char conversion = 0;
};

int ReadNumber(std::string_view s, size_t& i) {
  int n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    if (n < 10000) n = n * 10 + (s[i] - '0');
    ++i;
  }
  return n;
}

// Parses "%[flags][width][.precision][length]c"; false when other
// characters stand in it (an unsupported conversion ran on into it).
bool ParseSpec(std::string_view s, Spec& spec) {
  size_t i = 1;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '-') spec.left = true;
    else if (c == '0') spec.zero = true;
    else if (c == '+') spec.plus = true;
    else if (c == ' ') spec.space = true;
    else if (c == '#') spec.alt = true;
    else break;
  }
  spec.width = std::min(ReadNumber(s, i), kMaxWidth);
  if (i < s.size() && s[i] == '.') {
    ++i;
    spec.precision = std::min(ReadNumber(s, i), kMaxWidth);
  }
  while (i < s.size() && (s[i] == 'h' || s[i] == 'l')) ++i;
  if (i != s.size() - 1) return false;
  spec.conversion = s[i];
  return true;
}

std::string Digits(const Spec& spec, int64_t value) {
  const char* alphabet = spec.conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  bool hex = spec.conversion != 'd';
  uint64_t magnitude;
  if (hex) magnitude = uint32_t(value);
  else magnitude = int32_t(value) < 0 ? uint64_t(-int64_t(int32_t(value))) : uint64_t(int32_t(value));
  std::string digits;
  unsigned base = hex ? 16 : 10;
  do {
    digits.insert(digits.begin(), alphabet[magnitude % base]);
    magnitude /= base;
  } while (magnitude);
  if (spec.precision >= 0) {
    if (spec.precision == 0 && digits == "0") digits.clear();
    if (int(digits.size()) < spec.precision) digits.insert(0, size_t(spec.precision) - digits.size(), '0');
  }
  return digits;
}

void Pad(std::string& out, const Spec& spec, std::string_view prefix, std::string_view body,
         bool zeroAllowed) {
  size_t len = prefix.size() + body.size();
  size_t fill = size_t(spec.width) > len ? size_t(spec.width) - len : 0;
  if (spec.left) {
    out.append(prefix).append(body).append(fill, ' ');
  } else if (spec.zero && zeroAllowed) {
    out.append(prefix).append(fill, '0').append(body);
  } else {
    out.append(fill, ' ').append(prefix).append(body);
  }
}

void AppendNumber(std::string& out, const Spec& spec, int64_t value) {
  std::string prefix;
  if (spec.conversion == 'd') {
    if (int32_t(value) < 0) prefix = "-";
    else if (spec.plus) prefix = "+";
    else if (spec.space) prefix = " ";
  } else if (spec.alt && uint32_t(value) != 0) {
    prefix = spec.conversion == 'X' ? "0X" : "0x";
  }
  Pad(out, spec, prefix, Digits(spec, value), spec.precision < 0);
}

void AppendText(std::string& out, const Spec& spec, std::string_view text) {
  if (spec.precision >= 0 && text.size() > size_t(spec.precision)) text = text.substr(0, size_t(spec.precision));
  Pad(out, spec, {}, text, false);
}

void AppendConversion(std::string& out, std::string_view specText, const StrFormatArg* arg) {
  Spec spec;
  if (!ParseSpec(specText, spec)) {
    out.append(specText);
    return;
  }
  if (!arg) return;
  if (spec.conversion == 's') {
    if (arg->isText) AppendText(out, spec, arg->text);
    else AppendText(out, spec, std::to_string(int32_t(arg->number)));
  } else if (arg->isText) {
    AppendText(out, spec, arg->text);
  } else {
    AppendNumber(out, spec, arg->number);
  }
}

}  // namespace

std::string StrFormatV(const char* fmt, std::span<const StrFormatArg> args) {
  std::string out;
  if (!fmt) return out;
  std::string_view rest(fmt);
  size_t next = 0;
  while (!rest.empty()) {
    size_t percent = rest.find('%');
    out.append(rest.substr(0, percent));
    if (percent == std::string_view::npos) break;
    rest.remove_prefix(percent);
    size_t letter = rest.find_first_of("dxXs", 1);
    if (letter == std::string_view::npos || letter > kMaxSpec) {
      out.append(rest);
      break;
    }
    AppendConversion(out, rest.substr(0, letter + 1), next < args.size() ? &args[next] : nullptr);
    ++next;
    rest.remove_prefix(letter + 1);
  }
  return out;
}
