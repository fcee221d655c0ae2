#pragma once
// Shared by the benchmarks that build their own small data bases: writes the
// text to a file in the current folder and parses it under the prefix.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/db/ZEVDBMng.h"

inline void ParseText(const char* file, const std::string& text, const char* prefix) {
  std::FILE* f = std::fopen(file, "wb");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0)
    throw std::runtime_error(std::string("cannot write ") + file);
  ZEVDBMng::GetInstance().ParseFile(file, prefix);
}
