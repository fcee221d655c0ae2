#pragma once
// One input of the parser as the fuzz target and the corpus test check it:
// parsing ends normally or with a ZEVException; the engine's parser and the
// former one leave the same records and defines and raise the same failure
// (but where the engine refuses what the former one let pass: a NUL byte, a
// block comment open at the end); a restricted parse that fails leaves no
// record behind; every tree that parses is written and reads back equal, and
// so does every tree code builds from the input's lines as record names and
// the writer takes; the record name reading matches the former one on every
// line; and the writer takes the input as a text exactly when it reads back.
#include <string>
#include <string_view>

// "" when every check holds, else what broke. The folder (a host path) takes
// the input and the written texts.
std::string CheckParserInput(const std::string& folder, std::string_view bytes);
