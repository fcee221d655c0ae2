#pragma once
// Why a restricted parse failed: the exception's code and message and where
// it was raised (file as given and line, 0 when no line was being read).
#include <cstdint>
#include <string>

struct ZEVDBParseError {
  int32_t code = 0;
  std::string message;
  std::string file;
  int32_t line = 0;
};
