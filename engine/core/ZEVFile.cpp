/*
 * Wraps one C stream whose pointer doubles as the open flag: while it is null, reads, writes and
 * size queries return at once with a failure value or 0. Open, Close and Finish are what change
 * it.
 */
#include "engine/core/ZEVFile.h"

#include <cstdarg>

#include "engine/core/ZEVException.h"
#include "platform/common/Files.h"

ZEVFile::ZEVFile(const char* name, const char* mode) { Open(name, mode); }

ZEVFile::~ZEVFile() { Close(); }

void ZEVFile::Open(const char* name, const char* mode) {
  // Closing first means that a failed open leaves the object closed, not on the old file.
  Close();
  fp_ = plat::Open(name ? name : "", mode);
  if (!fp_) ZEV_THROW(kExcFileFailed, "ファイルオープンエラー(fname=%s)", name ? name : "");
}

void ZEVFile::Close() {
  if (fp_) std::fclose(fp_);
  fp_ = nullptr;
}

int ZEVFile::Read(void* buffer, size_t size) {
  if (!fp_) return 0;
  if (size == 0) return 1;
  return std::fread(buffer, size, 1, fp_) == 1 ? 1 : 0;
}

int ZEVFile::Write(const void* buffer, size_t size) {
  if (!fp_) return 0;
  // fwrite returns 0 for an empty block, which would look like a failure.
  if (size == 0) return 1;
  return std::fwrite(buffer, size, 1, fp_) == 1 ? 1 : 0;
}

long ZEVFile::GetSize() {
  if (!fp_) return 0;
  long here = std::ftell(fp_);
  std::fseek(fp_, 0, SEEK_END);
  long size = std::ftell(fp_);
  std::fseek(fp_, here, SEEK_SET);
  return size;
}

int ZEVFile::Printf(const char* fmt, ...) {
  if (!fp_) return -1;
  va_list args;
  va_start(args, fmt);
  int n = std::vfprintf(fp_, fmt, args);
  va_end(args);
  return n;
}

bool ZEVFile::Finish() {
  if (!fp_) return false;
  bool ok = std::fflush(fp_) == 0 && !std::ferror(fp_);
  // fclose stands first in the condition so that the stream is closed even after a failed flush.
  ok = std::fclose(fp_) == 0 && ok;
  fp_ = nullptr;
  return ok;
}
