#pragma once
// Which texts and names the definition text can carry so that they read
// back unchanged (the language has no escape).
#include <cstdint>
#include <string_view>

// A quoted text that the statement reader reads back as it is: no double
// quote, line feed, NUL or other byte the tokenizer has no class for; every
// lead byte with a trail byte, whatever it is but a line feed or NUL; no
// leading '#'; not a keyword.
bool ZEVDBTextReadsBack(std::string_view text);
// A name written as a statement's name for a record of the given kind: one
// word to the statement reader, not a keyword, and "const" only for a
// directory.
bool ZEVDBNameReadsBack(std::string_view name, uint32_t kind);
