#pragma once
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of StrFormat: an integer or a text. Formats may come from
// data (resource texts), so arguments are typed and never reach printf.
struct StrFormatArg {
  bool isText;
  int64_t number;
  std::string_view text;

  template <class T>
  requires(std::is_integral_v<T> || std::is_enum_v<T>) StrFormatArg(T value)
      : isText(false), number(int64_t(value)), text() {}
  StrFormatArg(const char* value) : isText(true), number(0), text(value ? value : "") {}
  StrFormatArg(std::string_view value) : isText(true), number(0), text(value) {}
  StrFormatArg(const std::string& value) : isText(true), number(0), text(value) {}
};

// The engine's formatter. It knows four conversions, %d, %x, %X (32-bit
// integers) and %s (texts), each with flags, width and precision; the
// conversion runs from "%" to the first of those letters. Ordinary text
// is copied; a format that ends inside a conversion keeps that text as
// it stands. A missing argument formats as nothing, an extra one is ignored,
// a number given to %s prints in decimal and a text given to %d, %x or %X
// prints as it is.
std::string StrFormatV(const char* fmt, std::span<const StrFormatArg> args);

template <class... A>
std::string StrFormat(const char* fmt, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return StrFormatV(fmt, {});
  } else {
    const StrFormatArg list[] = {StrFormatArg(args)...};
    return StrFormatV(fmt, list);
  }
}
