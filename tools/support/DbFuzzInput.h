#pragma once
// One input of the parser as the fuzz target and the corpus test check it:
// parsing ends normally or with a ZEVException, a restricted parse that
// fails leaves no record behind, and every tree that parses, or that code
// builds from the input's lines as record names, and can be written reads
// back equal.
#include <string>
#include <string_view>

// "" when every check holds, else what broke. The folder (a host path) takes
// the input and the dumped text.
std::string CheckParserInput(const std::string& folder, std::string_view bytes);
