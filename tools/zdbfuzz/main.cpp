// The parser fuzz target: every input must hold the checks of
// CheckParserInput; a broken one is printed and aborts the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVLog.h"
#include "tools/support/DbFuzzInput.h"

namespace {

// Keeps the engine started for the whole run, with the log quiet (every
// refused input would add a line).
class EngineHold : public ZEVBase {};

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zdbfuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    static EngineHold hold;
    SetLogMask(0);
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
