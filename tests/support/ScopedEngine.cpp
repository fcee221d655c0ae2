/*
 * Runs the engine out of a temporary folder for one scope: the configuration file is written
 * first, then a holder object is made whose lifetime keeps the engine up. An engine that was
 * already running is redirected to the folder instead.
 */
#include "tests/support/ScopedEngine.h"

#include <cstdio>
#include <cstring>

#include "engine/core/ZEVLog.h"
#include "engine/db/ZEVDBMng.h"
#include "platform/common/Files.h"

namespace {
class EngineHolder : public ZEVBase {};
}  // namespace

ZEVSysConfig TestSysConfig() {
  ZEVSysConfig c = ZEVSysConfig::Defaults();
  std::memcpy(c.header, "ZEVH", 4);
  std::memcpy(c.footer, "ZEVF", 4);
  return c;
}

void WriteSysConfig(const std::string& hostPath, const ZEVSysConfig& config) {
  WriteHostFile(hostPath, std::string(reinterpret_cast<const char*>(&config), sizeof config));
}

void MoveEngineRootHere() {
  const std::string here = plat::CurrentDir();
  if (here == RootDirectory) return;
  // The log is closed under the old root and reopened under the new one.
  CloseSysLog();
  std::snprintf(RootDirectory, sizeof RootDirectory, "%s", here.c_str());
  OpenSysLog();
}

void DeleteSystemAndResourceDbs() {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  for (const char* top : {"systemdb", "resourcedb"}) db.DeleteTreeIfThere(top);
}

ScopedEngine::ScopedEngine(const ZEVSysConfig& config) {
  WriteSysConfig(dir_.File("syscfg.cfg"), config);
  // Asked before the holder exists, because the holder would count as an instance itself.
  const bool running = ZEVBase::InstanceCount() != 0;
  holder_ = std::make_unique<EngineHolder>();
  if (!running) return;
  MoveEngineRootHere();
  SetLogMask(config.LogMask());
}

ScopedEngine::~ScopedEngine() { holder_.reset(); }

std::string ScopedEngine::Log() const { return ReadHostFile(dir_.File("syslog.log")); }
