/*
 * Moves network payloads between byte vectors and files, and hands a received file to the data
 * base under limits on its top name and length.
 */
#include "game/app/NetExchangeFile.h"

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVFile.h"
#include "engine/core/ZEVLog.h"
#include "engine/db/WriteFileReplacing.h"
#include "engine/db/ZEVDBMng.h"

std::vector<uint8_t> NetExchangeFile::ReadBytes(const std::string& file) {
  ZEVFile in(file.c_str(), "rb");
  long size = in.GetSize();
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  // Read is asked for one block of the whole size, so 1 means complete. An empty file skips the
  // read and gives an empty vector; a negative size raises.
  if (size < 0 || (!bytes.empty() && in.Read(bytes.data(), bytes.size()) != 1))
    ZEV_THROW(kExcFileFailed, "ファイル読み込みエラー(fname=%s)", file.c_str());
  return bytes;
}

void NetExchangeFile::StoreBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
  WriteFileReplacing(file, std::string(bytes.begin(), bytes.end()));
}

bool NetExchangeFile::Load(const std::string& file, const std::string& prefix, const std::string& topName,
                           ZEVDBParseError* error, size_t maxFileBytes) {
  ZEVDBParseLimits limits;
  limits.topName = topName;
  limits.maxFileBytes = maxFileBytes;
  if (ZEVDBMng::GetInstance().ParseOuterFile(file, prefix, limits, error)) return true;
  ZEV_LOG(LOG_ERROR_M, "受信ファイルを破棄(fname=%s, line=%d)", error->file.c_str(), error->line);
  return false;
}
