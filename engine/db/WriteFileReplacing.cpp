#include "engine/db/WriteFileReplacing.h"

#include <cstdio>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVFile.h"
#include "engine/core/ZEVLog.h"
#include "platform/common/Files.h"

void WriteFileReplacing(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  bool ok = false;
  {
    ZEVFile file(temporary.c_str(), "wb");
    ok = file.Write(bytes.data(), bytes.size()) == 1;
    // On the disk before the rename, so a power cut leaves the old file or
    // the new one, never an empty one.
    ok = ok && plat::SyncFile(file.Handle());
    ok = file.Finish() && ok;
  }
  if (!ok || std::rename(plat::HostPath(temporary).c_str(), plat::HostPath(path).c_str()) != 0) {
    plat::RemoveFile(temporary);
    ZEV_THROW(kExcFileFailed, "ファイルライトエラー(fname=%s)", path.c_str());
  }
  // Without it the rename may be lost; the old file then stays, still whole.
  if (!plat::SyncFolderOf(path)) ZEV_LOG(LOG_ERROR_M, "フォルダの同期に失敗(fname=%s)", path.c_str());
}
