#include "tests/support/ScopedEngine.h"

#include <cstring>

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

ScopedEngine::ScopedEngine(const ZEVSysConfig& config) {
  WriteSysConfig(dir_.File("syscfg.cfg"), config);
  holder_ = std::make_unique<EngineHolder>();
}

ScopedEngine::~ScopedEngine() { holder_.reset(); }

std::string ScopedEngine::Log() const { return ReadHostFile(dir_.File("syslog.log")); }
