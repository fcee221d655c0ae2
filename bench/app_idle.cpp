// What the game costs while the player waits: the network session's share of
// a core while a join waits for an answer and while a running session waits
// for the peer's plan (the frame loop drives it 60 times a second, as the
// set-up and game scenes do), and the whole program's share of a core on the
// title screen, run as the player runs it (VSyncWait 1; needs a display, so
// under Xvfb the figure says little about a desktop).
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "game/app/Network.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameMicros = 16667;
constexpr int kMeasuredFrames = 300;

std::unique_ptr<plat::NetTransport> LoopbackTransport() {
  plat::NetSettings settings;
  settings.bindAddress = "127.0.0.1";
  settings.connectTimeoutMs = 60000;  // the join keeps waiting while it is measured
  return plat::CreateTcpTransport(settings);
}

double Seconds(clockid_t clock) {
  std::timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The process's CPU time as a share of one core over `frames` frames of the
// frame loop, each running `frame` once and then sleeping the rest of it.
// The frame's own work is tiny, so nearly all of it is the session's.
double CorePercent(int frames, const std::function<void()>& frame) {
  const double cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID), wall0 = Seconds(CLOCK_MONOTONIC);
  for (int i = 0; i < frames; ++i) {
    frame();
    usleep(kFrameMicros);
  }
  return 100.0 * (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / (Seconds(CLOCK_MONOTONIC) - wall0);
}

void Until(const std::function<bool()>& done) {
  while (!done()) usleep(1000);
}

// A loopback port that listens and never accepts: the kernel completes the
// connection, nothing ever answers the hello.
class SilentPort {
 public:
  SilentPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 4);
    socklen_t size = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size);
    port_ = ntohs(a.sin_port);
  }
  ~SilentPort() { close(fd_); }
  uint16_t Port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

void BM_SessionWhileJoinWaits(benchmark::State& state) {
  SilentPort silent;
  Network joiner(silent.Port(), LoopbackTransport());
  joiner.SetHostAddress("127.0.0.1");
  Until([&] { return joiner.Join() == 0 && joiner.State() >= kNetOpen; });
  for (auto _ : state) state.counters["core_percent"] = CorePercent(kMeasuredFrames, [&] { joiner.Join(); });
}

void BM_SessionWhileWaitingForThePlan(benchmark::State& state) {
  Network host(0, LoopbackTransport());
  Until([&] { return host.Host() == 1; });
  Network joiner(host.Peer().ListeningPort(), LoopbackTransport());
  joiner.SetHostAddress("127.0.0.1");
  Until([&] { return joiner.Join() == 1 && host.PlayerCount() == 2; });
  for (auto _ : state)
    state.counters["core_percent"] = CorePercent(kMeasuredFrames, [&] {
      host.ReceiveNext();
      joiner.ReceiveNext();
    });
}

// The built program beside this benchmark's folder, on the title for 600
// frames, then quit by its input script.
void BM_ProgramOnTheTitle(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  const fs::path game = fs::canonical("/proc/self/exe").parent_path().parent_path() / "game";
  const fs::path script = fs::temp_directory_path() / "tarvo-idle.script";
  std::ofstream(script) << "program tarvo\nwait 600\nquit\n";
  for (auto _ : state) {
    const double wall0 = Seconds(CLOCK_MONOTONIC);
    const pid_t pid = fork();
    if (pid == 0) {
      chdir(game.c_str());
      setenv("TARVO_INPUT_SCRIPT", script.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execl((game / "tarvo").c_str(), "tarvo", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall = Seconds(CLOCK_MONOTONIC) - wall0;
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    state.counters["core_percent"] = 100.0 * cpu / wall;
    state.counters["frames_per_s"] = 600.0 / wall;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program failed");
  }
  fs::remove(script);
}

}  // namespace

BENCHMARK(BM_SessionWhileJoinWaits)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionWhileWaitingForThePlan)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramOnTheTitle)->Iterations(1)->Unit(benchmark::kMillisecond);
