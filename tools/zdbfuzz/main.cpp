// The parser fuzz target: every input must hold the checks of
// CheckParserInput; a broken one is printed and aborts the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVSysConfig.h"
#include "tools/support/DbFuzzInput.h"

namespace {

// Keeps the engine started for the whole run, with the log quiet (every
// refused input would add a line).
class EngineHold : public ZEVBase {};

// A folder of the run's own, where the engine starts from a configuration
// written there, so its log and caches land there too; removed at exit (its
// name outlives every static object).
const std::string& Folder() {
  static const std::string& folder = *[] {
    auto* pattern = new std::string((std::filesystem::temp_directory_path() / "zdbfuzz-XXXXXX").string());
    if (!mkdtemp(pattern->data())) std::abort();
    std::filesystem::current_path(*pattern);
    ZEVSysConfig config = ZEVSysConfig::Defaults();
    std::memcpy(config.header, "ZEVH", 4);
    std::memcpy(config.footer, "ZEVF", 4);
    std::ofstream("syscfg.cfg", std::ios::binary).write(reinterpret_cast<const char*>(&config), sizeof config);
    static EngineHold hold;
    SetLogMask(0);
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return pattern;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string broken = CheckParserInput(Folder(), std::string_view(reinterpret_cast<const char*>(data), size));
  if (!broken.empty()) {
    std::fprintf(stderr, "parser check broken: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
