#include "engine/db/ZEVDBLineReader.h"

#include <cstring>

#include "engine/core/ZEVException.h"
#include "platform/common/Files.h"

namespace {
constexpr size_t kChunk = 64 * 1024;
}

ZEVDBLineReader::~ZEVDBLineReader() {
  if (file) std::fclose(file);
}

void ZEVDBLineReader::Limit(size_t maxBytes_, size_t maxLine_) {
  limited = true;
  maxBytes = maxBytes_;
  maxLine = maxLine_;
}

bool ZEVDBLineReader::Open(const std::string& path) {
  file = plat::Open(path, "rb");
  if (!file) return false;
  buffer.resize(kChunk);
  return true;
}

bool ZEVDBLineReader::Fill() {
  const size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
  if (got == 0) {
    if (std::ferror(file)) ZEV_THROW(kExcFileFailed, "データベースのファイルリードエラー");
    return false;
  }
  total += got;
  if (limited && total > maxBytes)
    ZEV_THROW(kExcSyntax, "データベースのファイルが上限を超過(size=%d)", static_cast<int>(maxBytes));
  begin = 0;
  end = got;
  return true;
}

bool ZEVDBLineReader::ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    if (begin == end && !Fill()) return !line.empty();
    const char* from = buffer.data() + begin;
    const void* lf = std::memchr(from, '\n', end - begin);
    const size_t take = lf ? static_cast<size_t>(static_cast<const char*>(lf) - from) + 1 : end - begin;
    line.append(from, take);
    begin += take;
    if (limited && line.size() > maxLine)
      ZEV_THROW(kExcSyntax, "データベースの行が上限を超過(size=%d)", static_cast<int>(maxLine));
    if (lf) return true;
  }
}
