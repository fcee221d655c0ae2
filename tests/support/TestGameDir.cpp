/*
 * Finds the folders the tests read from, an environment variable winning over the compiled-in
 * path, and derives tool paths and the scenario list from the game folder.
 */
#include "tests/support/TestGameDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

std::string TestGameDir() {
  const char* dir = std::getenv("TARVO_GAME_DIR");
  // A variable that is set but empty counts as unset.
  return dir && *dir ? dir : TARVO_BUILD_GAME_DIR;
}

std::string TestDataSourceDir() {
  const char* dir = std::getenv("TARVO_DATA_SRC");
  return dir && *dir ? dir : TARVO_SOURCE_DATA_DIR;
}

std::string BuildToolPath(const std::string& name) { return TestGameDir() + "/../tools/" + name + "/" + name; }

std::vector<std::string> ShippedScenarioNames() {
  std::vector<std::string> names;
  // With an error code, a missing folder gives an empty list, not an exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TestGameDir()) / "SCENARIO", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("sce_") && name.ends_with(".zdb")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}
