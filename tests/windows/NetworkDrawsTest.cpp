// Two machines of a network game, each a process of its own joined by a
// socket pair, each planning its god with the computer player. In the frame
// after the turn's reseed and before its resolution, the joiner's player
// presses '0' (the hero making window, which draws its hero's gender,
// quest, nature and name) and its random button ten times: the two
// machines' autosaves must stay the same bytes turn after turn.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVRandom.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/autoplay/HeadlessScreen.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhase.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEngine.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TestGameDir.h"
#include "tests/support/TestLink.h"

namespace {

constexpr int32_t kTurns = 3;
constexpr uint32_t kSeed = 777;
constexpr int kRandomClicks = 10;

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

// The '0' key and the random choice of the hero making window.
void PressTheHeroMakingKeys(HeadlessScreen& s) {
  s.screen->OnUIEvent(ZEVUIMng::GetInstance().FindUI(Interface::kMessages), kUIEvChar, '0', 0);
  for (int i = 0; i < kRandomClicks; ++i) s.Click(HeadlessScreen::Find(s.screen->heroMakWnd.FindOpenUI(), 225));
  s.screen->CloseAllWindows();
  s.Frame();
}

// One machine's game for a few turns; "turn autosave" lines into the report.
void PlayMachine(PlayMode mode, int fd, bool press, const std::string& report) {
  ScopedEngine engine;
  MoveEngineRootHere();
  HeadlessScreen::CopyGameData(TestGameDir());
  HeadlessScreen s;
  ZEVRandom::Seed(kSeed);
  SocketLink link(fd);
  GameSettings settings;
  settings.playMode = mode;
  settings.localSide = mode == PlayHost ? 1 : 2;
  s.StartGame(settings, &link, "SCENARIO\\sce_03.zdb");
  GameSession& session = *s.session;
  const int32_t god = session.LocalGod();
  std::ofstream out(report);
  int32_t recorded = 0, planned = 0, pressed = 0;
  while (World().Turn->value <= kTurns) {
    const int32_t turn = World().Turn->value;
    if (World().Phase->value == PhaseStartTurn && turn > recorded) {
      out << turn << ' ' << ReadHostFile("SAVE/continue.zdb") << '\n';
      recorded = turn;
    }
    if (World().Phase->value == PhasePlanning && planned < turn) {
      planned = turn;
      session.LocalPlayer().Prepare();
      session.LocalPlayer().PlanTurn();
      session.CommitPlan(god);
    }
    ASSERT_TRUE(session.Update()) << "turn " << turn;
    if (press && World().Phase->value == PhaseResolution && pressed < turn) {
      pressed = turn;
      PressTheHeroMakingKeys(s);
    }
    if (World().Phase->value == PhasePlanning && session.GetRule().GetGod(god).PlanDone) link.Wait(20);
  }
  out << "end\n";
  out.close();
  ASSERT_TRUE(link.Finish(30000));
}

void RunMachine(PlayMode mode, bool press) {
  const char* fd = std::getenv("TARVO_MACHINE_FD");
  const char* other = std::getenv("TARVO_OTHER_FD");
  const char* report = std::getenv("TARVO_MACHINE_REPORT");
  ASSERT_TRUE(fd && other && report);
  close(std::atoi(other));
  try {
    PlayMachine(mode, std::atoi(fd), press, report);
  } catch (const ZEVException& e) {
    FAIL() << "exception " << e.code << " " << e.message;
  }
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(NetworkDraws, TheHeroMakingWindowAfterTheReseedLeavesBothMachinesAlike) {
  ScopedTempDir dir;
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  const auto env = [&](int mine, int theirs, const std::string& report) {
    return std::vector<std::string>{"TARVO_MACHINE_FD=" + std::to_string(mine),
                                    "TARVO_OTHER_FD=" + std::to_string(theirs), "TARVO_MACHINE_REPORT=" + report};
  };
  const std::string hostReport = dir.File("host.txt"), joinReport = dir.File("join.txt");
  ChildProcess host("NetworkDrawsMachine.DISABLED_Host", env(fds[0], fds[1], hostReport), dir.File("host.log"));
  ChildProcess join("NetworkDrawsMachine.DISABLED_Join", env(fds[1], fds[0], joinReport), dir.File("join.log"));
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(host.WaitExit(240000), 0) << ReadHostFile(dir.File("host.log"));
  EXPECT_EQ(join.WaitExit(240000), 0) << ReadHostFile(dir.File("join.log"));
  const std::string hostTurns = FileText(hostReport), joinTurns = FileText(joinReport);
  EXPECT_NE(hostTurns.find("\nend\n"), std::string::npos);
  EXPECT_TRUE(hostTurns == joinTurns) << "the autosaves differ";
}

TEST(NetworkDrawsMachine, DISABLED_Host) { RunMachine(PlayHost, false); }
TEST(NetworkDrawsMachine, DISABLED_Join) { RunMachine(PlayJoin, true); }
