#pragma once
// Reads a definition file line by line, each line whole however long it is
// (a double-byte character is never cut), within optional size limits.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/ZEVBase.h"

class ZEVDBLineReader : public ZEVBase {
 public:
  ZEVDBLineReader() = default;
  ~ZEVDBLineReader() override;
  ZEVDBLineReader(const ZEVDBLineReader&) = delete;
  ZEVDBLineReader& operator=(const ZEVDBLineReader&) = delete;

  // Limits for files from outside: reading raises -5 past maxBytes in all or
  // maxLine in one line.
  void Limit(size_t maxBytes, size_t maxLine);
  // Opens the file for reading; false when it cannot be opened or is no
  // regular file.
  bool Open(const std::string& path);
  // The next line with its line end; false at the end of the file. A read
  // error raises -4.
  bool ReadLine(std::string& line);

 private:
  bool Fill();

  std::FILE* file = nullptr;
  std::vector<char> buffer;
  size_t begin = 0;
  size_t end = 0;
  size_t total = 0;
  bool limited = false;
  size_t maxBytes = 0;
  size_t maxLine = 0;
};
