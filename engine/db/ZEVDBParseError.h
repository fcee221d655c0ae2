#pragma once
// Why a restricted parse failed: the exception's code and message and where
// it was raised (file as given and line, 0 when no line was being read),
// with the whole include chain down to that place.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/db/ZEVDBParsePlace.h"

struct ZEVDBParseError {
  int32_t code = 0;
  std::string message;
  std::string file;
  int32_t line = 0;
  // Every file of the chain with its line, innermost first: the first entry
  // is file and line, each later one the file that included the one before
  // it, at its INCLUDE's line.
  std::vector<ZEVDBParsePlace> chain;
};
