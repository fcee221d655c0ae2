#pragma once
#include <string>
#include <string_view>

// Replaces every occurrence of `search`, searching again from the start
// after each replacement; returns the string. The replacement must not
// contain the search text (it would never end), so such a call replaces
// each original occurrence once instead.
std::string ReplaceAll(std::string text, std::string_view search, std::string_view replacement);

// The longest start of a code page 932 text that fits in maxBytes and ends on
// a character boundary (a two-byte character is kept whole or left out).
std::string CutToChars(std::string_view text932, size_t maxBytes);

// The form the media libraries take for file names: on this platform the
// UTF-8 form of the code page 932 text.
std::string ToWide(std::string_view text932);
