#pragma once
// Reads a definition file line by line, each line whole however long it is
// (a double-byte character is never cut), within size limits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ZEVBase.h"

class ZEVDBLineReader : public ZEVBase {
 public:
  static constexpr size_t kUnlimited = static_cast<size_t>(-1);

  ZEVDBLineReader() = default;
  ~ZEVDBLineReader() override;
  ZEVDBLineReader(const ZEVDBLineReader&) = delete;
  ZEVDBLineReader& operator=(const ZEVDBLineReader&) = delete;

  // Reading raises -5 past maxBytes in all or maxLine in one line (the
  // line is refused as soon as it is longer, before it is read whole).
  void Limit(size_t maxBytes, size_t maxLine);
  // Opens the file for reading; false when it cannot be opened or is no
  // regular file.
  bool Open(const std::string& path);
  // The next line with its line end, valid until the next call; false at
  // the end of the file. A read error raises -4.
  bool ReadLine(std::string_view& line);
  // The number of the line read last (or being read when reading raised),
  // 1 for the first.
  int32_t LineNumber() const { return lineNumber; }

 private:
  bool Fill();

  std::FILE* file = nullptr;
  std::unique_ptr<char[]> buffer;  // not cleared: only what was read is looked at
  size_t capacity = 0;
  size_t begin = 0;
  size_t end = 0;
  size_t total = 0;
  size_t maxBytes = kUnlimited;
  size_t maxLine = kUnlimited;
  int32_t lineNumber = 0;
};
