#include "engine/core/ZEVSysConfig.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVMemMng.h"
#include "platform/common/Files.h"

ZEVSysConfig SysConfig;
char RootDirectory[kRootDirectorySize];

namespace {

constexpr const char* kFileName = "syscfg.cfg";

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

void SetRootDirectory(const std::string& folder) {
  if (folder.size() >= sizeof RootDirectory)
    ZEV_THROW(kExcFileFailed, "ルートディレクトリ名が長すぎます(%s)", folder.c_str());
  std::memcpy(RootDirectory, folder.c_str(), folder.size() + 1);
}

std::string ProgramFolder() {
  std::string path = plat::ProgramPath();
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(0, slash);
}

// Null when there is no such file; one that is there but cannot be read
// (a folder, a device, no permission) is refused rather than taken as none.
FileHandle OpenIfThere(const char* path) {
  FileHandle f{plat::Open(path, "rb")};
  if (!f && plat::FileExists(path)) ZEV_THROW(kExcFileFailed, "システムコンフィグファイルが読めない(fname=%s)", path);
  return f;
}

// The configuration file from the current folder, else from the program's
// folder; RootDirectory follows the one chosen.
FileHandle OpenConfigFile() {
  if (FileHandle f = OpenIfThere(kFileName)) {
    SetRootDirectory(plat::CurrentDir());
    return f;
  }
  SetRootDirectory(ProgramFolder());
  char path[sizeof RootDirectory + 16];
  std::snprintf(path, sizeof path, "%s\\%s", RootDirectory, kFileName);
  return OpenIfThere(path);
}

[[noreturn]] void BadField(const std::string& field, long long value) {
  ZEV_THROW(kExcMalformed, "システムコンフィグファイルの値が不正(%s=%lld)", field.c_str(), value);
}

std::string PoolField(int index, const char* key) { return "Pools[" + std::to_string(index) + "]." + key; }

// The run mode picks the loop; any other value would end the program at
// once as if it had run.
void CheckRunMode(const ZEVSysConfig& c) {
  if (c.runMode < 0 || c.runMode > 2) BadField("RunMode", c.runMode);
}

// Every pool entry is checked before the pool code does any arithmetic
// with it: a block size whose rounding wraps, or a total beyond what the
// pools may take, is refused.
void CheckPools(const ZEVSysConfig& c) {
  constexpr uint64_t kAlign = ZEVMemMng::kBlockAlignment;
  uint64_t total = 0;
  for (int i = 0; i < ZEVSysConfig::kPools && c.pools[i].blockSize != 0; ++i) {
    const ZEVSysConfig::Pool& pool = c.pools[i];
    if (pool.blockSize > UINT32_MAX - (kAlign - 1)) BadField(PoolField(i, "BlockSize"), pool.blockSize);
    total += (pool.blockSize + kAlign - 1) / kAlign * kAlign * pool.blockCount;
    if (total > ZEVMemMng::kMaxPoolArea) BadField(PoolField(i, "BlockCount"), pool.blockCount);
  }
}

long FileSize(std::FILE* f) {
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  return size;
}

}  // namespace

ZEVSysConfig ZEVSysConfig::Defaults() {
  ZEVSysConfig c{};
  std::memcpy(c.gameCode, "ZEVA", 4);
  for (int i = 0; i <= 5; ++i) c.logSwitch[i] = 1;
  c.pools[0] = {32, 1024};
  c.pools[1] = {64, 1024};
  c.pools[2] = {128, 1024};
  c.pools[3] = {512, 512};
  return c;
}

uint32_t ZEVSysConfig::LogMask() const {
  uint32_t mask = 0xFFFFFFFFu;
  for (int i = 0; i < kLogSwitches; ++i)
    if (logSwitch[i] == 0) mask &= ~(1u << i);
  return mask;
}

void ZEVSysConfig::Load() {
  FileHandle f = OpenConfigFile();
  if (!f) {
    SysConfig = Defaults();
    return;
  }
  long size = FileSize(f.get());
  if (size != kFileSize) ZEV_THROW(kExcMalformed, "システムコンフィグファイルが不正(FileSize=%d)", int(size));
  ZEVSysConfig read;
  if (std::fread(&read, kFileSize, 1, f.get()) != 1)
    ZEV_THROW(kExcFileFailed, "システムコンフィグファイルのリードに失敗");
  if (std::memcmp(read.header, "ZEVH", 4) != 0) ZEV_THROW(kExcMalformed, "システムコンフィグファイルのヘッダ異常");
  if (std::memcmp(read.footer, "ZEVF", 4) != 0) ZEV_THROW(kExcMalformed, "システムコンフィグファイルがフッタ異常");
  CheckRunMode(read);
  CheckPools(read);
  SysConfig = read;
}

void ZEVSysConfig::Log() {
  const char* code = SysConfig.gameCode;
  ZEV_LOG(LOG_SYSTEM_H, "ゲームコード(%c%c%c%c)", code[0], code[1], code[2], code[3]);
  ZEV_LOG(LOG_SYSTEM_H, "バージョン(%d.%02d)", SysConfig.versionMajor, SysConfig.versionMinor);
  ZEV_LOG(LOG_SYSTEM_H, "動作モード(%d)", SysConfig.runMode);
  ZEV_LOG(LOG_SYSTEM_M, "ルートディレクトリ(%s)", RootDirectory);
  ZEV_LOG(LOG_SYSTEM_H, "システムコンフィグ初期化完了");
}
