// Start-up of the game to its first frame on the display backend (run it
// under X, or xvfb-run), with every texture and font that loads at start-up
// made: the program itself in a copy of the game folder, closed by an input
// script after its first frame; cold (no data base caches yet) and warm.
// The child's peak resident memory is the counter rss_MiB (goals: under
// 1 s and 150 MiB). Then the art's share of the build: each drawing under
// data/art rasterised as the build does (one process at a time, so one
// core). Runs from any folder: TARVO_GAME_DIR and TARVO_DATA_SRC may name
// another game folder and data sources than this build's.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// Runs the program to its end; its peak resident memory in KiB, or -1.
long Run(const std::vector<std::string>& argv, const std::string& dir) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
  fs::current_path(here);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// A copy of the game folder the runs may write their log and caches into.
struct GameCopy {
  GameCopy() {
    dir = fs::temp_directory_path() / ("tarvo_startup_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(Env("TARVO_GAME_DIR", TARVO_BENCH_GAME_DIR), dir, fs::copy_options::recursive);
    std::ofstream(dir / "first_frame.script") << "quit\n";
    setenv("TARVO_INPUT_SCRIPT", (dir / "first_frame.script").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~GameCopy() { fs::remove_all(dir); }
  fs::path dir;
};

void StartToFirstFrame(benchmark::State& state, bool cold) {
  static GameCopy game;
  long rss = 0;
  for (auto _ : state) {
    if (cold) fs::remove_all(game.dir / "_chace");
    rss = Run({(game.dir / "tarvo").string()}, game.dir.string());
    if (rss < 0) {
      state.SkipWithError("the program did not start and end cleanly (no display?)");
      return;
    }
  }
  state.counters["rss_MiB"] = double(rss) / 1024.0;
}

void BM_StartupCold(benchmark::State& state) { StartToFirstFrame(state, true); }
void BM_StartupWarm(benchmark::State& state) { StartToFirstFrame(state, false); }

// Every drawing of data/art, as the build rasterises them.
void BM_ArtBuild(benchmark::State& state) {
  const fs::path art = fs::path(Env("TARVO_DATA_SRC", TARVO_BENCH_DATA_SRC)) / "art";
  std::vector<fs::path> drawings;
  for (auto& e : fs::directory_iterator(art))
    if (e.path().extension() == ".svg") drawings.push_back(e.path());
  const fs::path out = fs::temp_directory_path() / ("tarvo_art_" + std::to_string(::getpid()) + ".png");
  for (auto _ : state)
    for (const fs::path& svg : drawings)
      if (Run({"/usr/bin/rsvg-convert", "--format=png", "--output=" + out.string(), svg.string()}, ".") < 0) {
        state.SkipWithError(("rsvg-convert failed on " + svg.string()).c_str());
        return;
      }
  fs::remove(out);
  state.counters["drawings"] = double(drawings.size());
}

}  // namespace

BENCHMARK(BM_StartupCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_StartupWarm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ArtBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
