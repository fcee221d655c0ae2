// Two machines of a network game, each a process of its own (the data base
// is one per process), host and joiner, joined by a socket pair: each plans
// its god with the computer player standing in for the person, they
// exchange their plans, and their autosaves must be the same bytes after
// every turn.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVRandom.h"
#include "game/rules/Rule.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "platform/common/Clock.h"
#include "tests/app/AppTestGame.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TestLink.h"

namespace {

constexpr int32_t kTurns = 50;
constexpr uint32_t kDeadlineMs = 240000;

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

uint64_t Digest(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// One machine's whole game; writes "turn digest" per start of turn into
// `report`. The exit code says what went wrong.
int PlayMachine(PlayMode mode, int fd, uint32_t seed, const std::string& report) {
  const uint32_t start = plat::MsClock();
  std::ofstream out(report);
  AppTestGame game;
  game.Load("SCENARIO\\sce_03.zdb");
  ZEVRandom::Seed(seed);
  SocketLink link(fd);
  GameView view;
  GameSettings settings;
  settings.playMode = mode;
  settings.localSide = mode == PlayHost ? 1 : 2;
  GameSession session(settings, AppTestGame::Text, view, &link);
  const int32_t god = session.LocalGod();
  int32_t recorded = 0;
  int32_t planned = 0;
  while (World().Phase->value != PhaseGameOver) {
    if (plat::MsClock() - start > kDeadlineMs) return 10;
    const int32_t turn = World().Turn->value;
    if (World().Phase->value == PhaseStartTurn && turn > recorded) {
      out << turn << ' ' << Digest(GameFile(GameSession::kContinueFile)) << '\n';
      recorded = turn;
      if (turn > kTurns) break;
    }
    if (World().Phase->value == PhasePlanning && planned < turn) {
      planned = turn;
      session.LocalPlayer().Prepare();
      session.LocalPlayer().PlanTurn();
      session.CommitPlan(god);
    }
    if (!session.Update()) return 11;
    if (World().Phase->value == PhasePlanning && session.GetRule().GetGod(god).PlanDone) link.Wait(20);
  }
  out.close();
  return link.Finish(30000) ? 0 : 12;
}

int RunChild(PlayMode mode, int fd, uint32_t seed, const std::string& report) {
  try {
    return PlayMachine(mode, fd, seed, report);
  } catch (const ZEVException& e) {
    std::fprintf(stderr, "machine %d: exception %d\n", static_cast<int>(mode), e.code);
    return 20;
  } catch (...) {
    return 21;
  }
}

pid_t Spawn(PlayMode mode, int fd, int otherFd, uint32_t seed, const std::string& report) {
  const pid_t pid = fork();
  if (pid == 0) {
    close(otherFd);
    std::fflush(nullptr);
    _exit(RunChild(mode, fd, seed, report));
  }
  return pid;
}

// The child's exit code, or -1 when it did not end within the deadline
// (then it is killed).
int Reap(pid_t pid, uint32_t start, uint32_t limitMs) {
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (plat::MsClock() - start > limitMs) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    usleep(20000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Three seeds; TARVO_SYNC_SEEDS=N plays seeds 1 to N instead, for longer
// runs by hand.
std::vector<uint32_t> Seeds() {
  const char* text = std::getenv("TARVO_SYNC_SEEDS");
  const int count = text ? std::atoi(text) : 0;
  if (count <= 0) return {3u, 1234u, 99999u};
  std::vector<uint32_t> seeds;
  for (int i = 1; i <= count; ++i) seeds.push_back(static_cast<uint32_t>(i));
  return seeds;
}

// One test per seed: the games run side by side, and each has the whole
// time the test runner allows (a sanitizer build on a loaded machine needs a
// minute or more for one).
class TwoMachineTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(TwoMachineTest, BothMachinesKeepTheSameGameTurnAfterTurn) {
  ScopedTempDir dir;
  const uint32_t seed = GetParam();
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  const std::string hostReport = dir.File("host.txt"), joinReport = dir.File("join.txt");
  const pid_t host = Spawn(PlayHost, fds[0], fds[1], seed, hostReport);
  const pid_t join = Spawn(PlayJoin, fds[1], fds[0], seed, joinReport);
  close(fds[0]);
  close(fds[1]);
  const uint32_t start = plat::MsClock();
  EXPECT_EQ(Reap(host, start, kDeadlineMs + 40000), 0);
  EXPECT_EQ(Reap(join, start, kDeadlineMs + 40000), 0);
  const std::string hostTurns = FileText(hostReport), joinTurns = FileText(joinReport);
  EXPECT_GT(std::count(hostTurns.begin(), hostTurns.end(), '\n'), 10);
  EXPECT_EQ(hostTurns, joinTurns);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TwoMachineTest, ::testing::ValuesIn(Seeds()));

}  // namespace
