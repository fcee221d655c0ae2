#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Texts are code page 932 bytes everywhere inside the program; these convert
// at the edge (fonts, text input, clipboard, file names on disk).

// True for the bytes that open a double-byte character (0x81-0x9F, 0xE0-0xFC).
inline bool IsLead932(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Strict conversions: false (and `out` unspecified) when some input has no
// form in the other encoding.
bool TryCp932ToUtf8(std::string_view in, std::string& out);
bool TryUtf8ToCp932(std::string_view in, std::string& out);

// Lenient conversions: characters without a form are dropped (a CP932 pair
// or byte that does not convert becomes U+FFFD, so a broken name stays
// visible).
std::string Cp932ToUtf8(std::string_view in);
std::string Utf8ToCp932(std::string_view in);

}  // namespace plat
