/*
 * Hands out the lines of a file as views into one buffer that Fill tops up. The bytes in [begin,
 * end) are read but not yet returned; ReadLine searches them for a line feed and calls Fill until
 * one turns up or the file ends. Open must succeed before the first ReadLine.
 */
#include "engine/db/ZEVDBLineReader.h"

#include <cstring>
#include <utility>

#include "engine/core/ZEVException.h"
#include "platform/common/Files.h"

namespace {
constexpr size_t kChunk = 64 * 1024;
}

ZEVDBLineReader::~ZEVDBLineReader() {
  if (file) std::fclose(file);
}

void ZEVDBLineReader::Limit(size_t maxBytes_, size_t maxLine_) {
  maxBytes = maxBytes_;
  maxLine = maxLine_;
}

bool ZEVDBLineReader::Open(const std::string& path) {
  file = plat::Open(path, "rb");
  if (!file) return false;
  buffer.reset(new char[kChunk]);
  capacity = kChunk;
  return true;
}

// Reads more after the bytes kept at [begin, end), which move to the front;
// false at the end of the file.
bool ZEVDBLineReader::Fill() {
  const size_t kept = end - begin;
  // Only an unfinished line filling the whole buffer gets here; the capacity then doubles, from 64
  // KiB to 128 KiB at first.
  if (kept == capacity) {
    std::unique_ptr<char[]> larger(new char[capacity * 2]);
    std::memcpy(larger.get(), buffer.get() + begin, kept);
    buffer = std::move(larger);
    capacity *= 2;
  } else {
    // The old and new ranges can overlap, which memcpy does not allow.
    std::memmove(buffer.get(), buffer.get() + begin, kept);
  }
  begin = 0;
  end = kept;
  const size_t got = std::fread(buffer.get() + end, 1, capacity - end, file);
  if (got == 0) {
    if (std::ferror(file)) ZEV_THROW(kExcFileFailed, "データベースのファイルリードエラー");
    return false;
  }
  total += got;
  if (total > maxBytes)
    ZEV_THROW(kExcSyntax, "データベースのファイルが上限を超過(size=%d)", static_cast<int>(maxBytes));
  end += got;
  return true;
}

bool ZEVDBLineReader::ReadLine(std::string_view& line) {
  size_t searched = 0;  // bytes of the line searched for its end so far
  bool counted = false;
  for (;;) {
    const char* from = buffer.get() + begin;
    const size_t held = end - begin;
    if (held > 0 && !counted) {
      ++lineNumber;
      counted = true;
    }
    const void* lf = std::memchr(from + searched, '\n', held - searched);
    const size_t length = lf ? static_cast<size_t>(static_cast<const char*>(lf) - from) + 1 : held;
    if (length > maxLine) ZEV_THROW(kExcSyntax, "データベースの行が上限を超過(size=%d)", static_cast<int>(maxLine));
    if (lf) {
      line = std::string_view(from, length);
      begin += length;
      return true;
    }
    if (!Fill()) {
      // A failed Fill adds no bytes, so held is still the rest of the file: a last line without a
      // line feed, or nothing.
      if (held == 0) return false;
      line = std::string_view(buffer.get() + begin, held);
      begin += held;
      return true;
    }
    // An offset from the line's start stays right even when Fill moves or replaces the buffer.
    searched = held;
  }
}
