#include "tests/sound/SoundTestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

std::string GameFile(const std::string& relative) {
  const char* dir = std::getenv("TARVO_GAME_DIR");
  return std::string(dir != nullptr ? dir : "game") + "/" + relative;
}

std::string ShortTrack() { return GameFile("../testdata/sound/short.mp3"); }

std::string ScratchDir() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::temp_directory_path() /
             ("tarvo_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
              std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}
