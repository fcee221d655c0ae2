#pragma once
// Which texts and names the definition text can carry so that they read
// back unchanged (the language has no escape).
#include <string>

// A quoted text: no double quote, line break, control byte or byte the
// tokenizer rejects, no leading '#', not a keyword.
bool ZEVDBTextReadsBack(const std::string& text);
// The short name of a statement of the given record kind: one word to the
// statement reader, not a keyword, and "const" only for a directory.
bool ZEVDBNameReadsBack(const std::string& shortName, uint32_t kind);
