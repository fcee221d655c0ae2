#pragma once
// Where every benchmark runs, whatever folder it was started from: a scratch
// folder of its own (removed at exit), where the engine starts from a
// configuration written there in run mode 0 (each benchmark mounts what it
// uses), so its log, caches and files land there; and the game folder, named
// by TARVO_GAME_DIR or else the one this build made.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVSysConfig.h"
#include "game/autoplay/GameFolder.h"

namespace bench {

inline std::string GameDir() {
  const char* dir = std::getenv("TARVO_GAME_DIR");
  return dir && *dir ? dir : TARVO_BENCH_GAME_DIR;
}

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "benchmark: %s\n", what.c_str());
  std::exit(1);
}

// The game folder's own configuration (its pool table) in run mode 0.
inline ZEVSysConfig GameSysConfig() {
  const std::string file = GameDir() + "/syscfg.cfg";
  ZEVSysConfig config;
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(&config), sizeof config))
    Fail("cannot read " + file + " (build the game first)");
  config.runMode = 0;
  config.startPrompt = 0;
  return config;
}

// The scratch folder, made at the first call. The name outlives every static
// object, as the folder is removed at exit.
inline const std::string& ScratchDir() {
  static const std::string& dir = *[] {
    auto* d = new std::string((std::filesystem::temp_directory_path() / "tarvo-bench-XXXXXX").string());
    if (!mkdtemp(d->data())) Fail("cannot make a scratch folder");
    return d;
  }();
  static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(dir); }) == 0;
  (void)removedAtExit;
  return dir;
}

// Starts the engine in the scratch folder from the configuration (the game
// folder's when none is given) and keeps it for the whole run; the game
// folder's path goes to TARVO_GAME_DIR for the game's own loaders. Later
// calls do nothing.
inline void StartEngine(const ZEVSysConfig& config) {
  static const bool started = [&config] {
    std::filesystem::current_path(ScratchDir());
    std::ofstream("syscfg.cfg", std::ios::binary).write(reinterpret_cast<const char*>(&config), sizeof config);
    setenv("TARVO_GAME_DIR", GameDir().c_str(), 1);
    struct Holder : ZEVBase {};
    new Holder;  // kept for the whole run
    return true;
  }();
  (void)started;
}
inline void StartEngine() { StartEngine(GameSysConfig()); }

// The game folder with the game's data mounted, on the engine of
// StartEngine; the current folder is the game folder from then on, so files
// of a benchmark's own go to ScratchDir() by full path.
inline const GameFolder& Folder() {
  StartEngine();
  static const GameFolder folder;
  return folder;
}

}  // namespace bench
