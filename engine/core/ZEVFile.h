#pragma once
#include <cstddef>
#include <cstdio>

#include "engine/core/ZEVBase.h"

// One C file stream, opened by a code page 932 name with a C mode ("rt",
// "wt", "rb", "wb"). There is no text mode on this platform: line ends and
// 0x1A are read and written as they are.
class ZEVFile : public ZEVBase {
 public:
  ZEVFile() = default;
  // Opens at once; raises like Open.
  ZEVFile(const char* name, const char* mode);
  ~ZEVFile() override;
  ZEVFile(const ZEVFile&) = delete;
  ZEVFile& operator=(const ZEVFile&) = delete;

  // Closes an open file, then opens the named one; raises -4
  // "ファイルオープンエラー(fname=%s)" on failure.
  void Open(const char* name, const char* mode);
  void Close();
  bool IsOpen() const { return fp_ != nullptr; }

  // 1 when the whole block was read (or written), else 0.
  int Read(void* buffer, size_t size);
  int Write(const void* buffer, size_t size);
  // The size in bytes; the position stays where it was.
  long GetSize();
  // Formatted write; the format must be a literal.
  int Printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // Flushes and closes, reporting whether everything reached the file.
  bool Finish();

  std::FILE* Handle() const { return fp_; }

 private:
  std::FILE* fp_ = nullptr;
};
