#pragma once
// One place of a definition-file parse: a file as it was given (to the
// parse or by the INCLUDE that opened it) and a line in it (0 when no line
// was being read).
#include <cstdint>
#include <string>

struct ZEVDBParsePlace {
  std::string file;
  int32_t line = 0;
};
