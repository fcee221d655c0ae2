/*
 * Scans the format by hand and never calls printf. StrFormatV copies ordinary text, cuts out one
 * conversion at a time and pairs it with the next argument. AppendConversion parses the piece and
 * takes the number or the text path by the letter and the argument's type. Both paths end in Pad,
 * which applies the width and appends to the one output string.
 */
#include "engine/core/StrFormat.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kMaxConversionText = 255;
constexpr int kMaxWidth = 255;

struct Conversion {
  bool left = false, zero = false, plus = false, space = false, alt = false;
  int width = 0;
  int precision = -1;
  char conversion = 0;
};

int ReadNumber(std::string_view s, size_t& i) {
  int n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    // Digits past this bound are consumed but not added, so n stays below 100000 and cannot
    // overflow: "123456" gives 12345, which the callers cut to 255.
    if (n < 10000) n = n * 10 + (s[i] - '0');
    ++i;
  }
  return n;
}

// Parses "%[flags][width][.precision][length]c"; false when other
// characters stand in it (an unsupported conversion ran on into it).
bool ParseConversion(std::string_view s, Conversion& conv) {
  size_t i = 1;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '-')
      conv.left = true;
    else if (c == '0')
      conv.zero = true;
    else if (c == '+')
      conv.plus = true;
    else if (c == ' ')
      conv.space = true;
    else if (c == '#')
      conv.alt = true;
    else
      break;
  }
  conv.width = std::min(ReadNumber(s, i), kMaxWidth);
  if (i < s.size() && s[i] == '.') {
    ++i;
    conv.precision = std::min(ReadNumber(s, i), kMaxWidth);
  }
  while (i < s.size() && (s[i] == 'h' || s[i] == 'l')) ++i;
  // The parse must end exactly on the last character. "%5.1f and" stops at the 'f', well before
  // the final 'd', so it is rejected and copied as text.
  if (i != s.size() - 1) return false;
  conv.conversion = s[i];
  return true;
}

std::string Digits(const Conversion& conv, int64_t value) {
  const char* alphabet = conv.conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  bool hex = conv.conversion != 'd';
  // Values are cut to 32 bits: -1 prints as ffffffff in hex. The decimal case widens before
  // negating, so the lowest value, -2147483648, has a magnitude that fits.
  uint64_t magnitude;
  if (hex)
    magnitude = uint32_t(value);
  else
    magnitude = int32_t(value) < 0 ? uint64_t(-int64_t(int32_t(value))) : uint64_t(int32_t(value));
  std::string digits;
  unsigned base = hex ? 16 : 10;
  do {
    digits.insert(digits.begin(), alphabet[magnitude % base]);
    magnitude /= base;
  } while (magnitude);
  if (conv.precision >= 0) {
    // As in printf, zero with precision 0 has no digits at all; the width still applies.
    if (conv.precision == 0 && digits == "0") digits.clear();
    if (int(digits.size()) < conv.precision) digits.insert(0, size_t(conv.precision) - digits.size(), '0');
  }
  return digits;
}

void Pad(std::string& out, const Conversion& conv, std::string_view prefix, std::string_view body, bool zeroAllowed) {
  size_t len = prefix.size() + body.size();
  size_t fill = size_t(conv.width) > len ? size_t(conv.width) - len : 0;
  if (conv.left) {
    out.append(prefix).append(body).append(fill, ' ');
  } else if (conv.zero && zeroAllowed) {
    // Zeros go between sign and digits: -42 in "%06d" gives "-00042".
    out.append(prefix).append(fill, '0').append(body);
  } else {
    out.append(fill, ' ').append(prefix).append(body);
  }
}

void AppendNumber(std::string& out, const Conversion& conv, int64_t value) {
  std::string_view prefix;
  if (conv.conversion == 'd') {
    if (int32_t(value) < 0)
      prefix = "-";
    else if (conv.plus)
      prefix = "+";
    else if (conv.space)
      prefix = " ";
  } else if (conv.alt && uint32_t(value) != 0) {
    prefix = conv.conversion == 'X' ? "0X" : "0x";
  }
  // A given precision turns zero filling off, so "%08.3d" of 5 is five spaces and "005".
  Pad(out, conv, prefix, Digits(conv, value), conv.precision < 0);
}

void AppendText(std::string& out, const Conversion& conv, std::string_view text) {
  if (conv.precision >= 0 && text.size() > size_t(conv.precision)) text = text.substr(0, size_t(conv.precision));
  Pad(out, conv, {}, text, false);
}

void AppendConversion(std::string& out, std::string_view convText, const StrFormatArg* arg) {
  Conversion conv;
  if (!ParseConversion(convText, conv)) {
    out.append(convText);
    return;
  }
  if (!arg) return;
  if (conv.conversion == 's') {
    if (arg->isText)
      AppendText(out, conv, arg->text);
    else
      AppendText(out, conv, std::to_string(int32_t(arg->number)));
  } else if (arg->isText) {
    AppendText(out, conv, arg->text);
  } else {
    AppendNumber(out, conv, arg->number);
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
    // Without a closing letter in reach, the rest is copied, percent sign included, and formatting
    // ends.
    if (letter == std::string_view::npos || letter > kMaxConversionText) {
      out.append(rest);
      break;
    }
    AppendConversion(out, rest.substr(0, letter + 1), next < args.size() ? &args[next] : nullptr);
    // Steps on even when the conversion was rejected, so an unsupported one still uses up its
    // argument.
    ++next;
    rest.remove_prefix(letter + 1);
  }
  return out;
}
