// A network game between two programs on loopback, each played by input in a
// process of its own: the host chooses a scenario (or a saved game), its
// side and an option, the other joins by address, both chat, the joining
// player gets ready and the host starts. They play 20 turns (the computer
// player plans every other turn for each person, who ends the others by the
// end-turn button) and their autosaves are the same bytes after every turn.
// Then the host goes back to the title, and the other machine follows,
// saying why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/graphics/ZEVWindow.h"
#include "engine/ui/ZEVUIText.h"
#include "game/app/GameScene.h"
#include "game/app/Network.h"
#include "game/app/SaveFiles.h"
#include "game/app/SetupScene.h"
#include "game/app/TitleScene.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhase.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "platform/common/Clock.h"
#include "platform/common/WindowMessages.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramRun.h"

namespace {

constexpr int32_t kTurns = 20;
constexpr uint32_t kCommandBar = 24, kEndTurn = 125;
constexpr uint32_t kListPopup = 27, kPopupRow = 28;
constexpr uint32_t kLog = SetupScene::kLogModel;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

uint64_t Digest(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

GameSession* Session() { return ProgramRun::Running(kSceneGame) ? ProgramRun::Game().Session() : nullptr; }

bool Shows(const std::string& text) { return ProgramRun::Texts(kLog).find(text) != std::string::npos; }

// One machine's game: at every start of turn the autosave's digest goes into
// the report, for the turns from the first to kTurns after it, then "end"
// (also when the game ends sooner, so that the other machine knows it may
// leave); each planning phase the computer player plans for the person on
// odd turns, and the end-turn button ends the even ones.
class Player {
 public:
  static constexpr const char* kEnd = "end";

  explicit Player(std::string report) : out_(report) {}

  void EveryFrame() {
    GameSession* session = Session();
    if (!session || done_) return;
    const int32_t turn = World().Turn->value;
    if (first_ == 0) first_ = turn;
    if (World().Phase->value == PhaseStartTurn && turn > recorded_) {
      out_ << turn << ' ' << Digest(ReadHostFile("SAVE/continue.zdb")) << std::endl;
      recorded_ = turn;
    }
    if (recorded_ >= first_ + kTurns || World().Phase->value == PhaseGameOver) {
      out_ << kEnd << std::endl;
      done_ = true;
      return;
    }
    if (World().Phase->value != PhasePlanning || session->GetRule().GetGod(session->LocalGod()).PlanDone) return;
    if (turn % 2 == 1 && planned_ < turn) {
      planned_ = turn;
      session->LocalPlayer().Prepare();
      session->LocalPlayer().PlanTurn();
    } else if (ProgramRun::Clickable(kCommandBar, kEndTurn)) {
      ProgramRun::Click(kCommandBar, kEndTurn);
    }
  }
  // The turns are played, or the game ended before.
  bool Done() const { return done_; }

 private:
  std::ofstream out_;
  int32_t first_ = 0;
  int32_t recorded_ = 0;
  int32_t planned_ = 0;
  bool done_ = false;
};

// The host's stages after its set-up screen opens: the file to play (the
// first scenario, or the saved game the test put in SAVE), side 1, option 0.
std::vector<Stage> HostSetUp(bool fromSave) {
  std::vector<Stage> stages;
  if (fromSave) {
    stages.push_back({"the list-kind popup",
                      [] { return ProgramRun::Clickable(SetupScene::kListModel, SetupScene::kListKindButton); },
                      [] { ProgramRun::Click(SetupScene::kListModel, SetupScene::kListKindButton); }});
    stages.push_back({"its saved games row", [] { return ProgramRun::Clickable(kListPopup, kPopupRow, 1); },
                      [] { ProgramRun::Click(kListPopup, kPopupRow, 1); }});
  }
  stages.push_back({"a row to choose",
                    [fromSave] {
                      return ProgramRun::Setup().ListKind() == (fromSave ? 1u : 0u) &&
                             ProgramRun::Clickable(SetupScene::kListModel, SetupScene::kRow, 0);
                    },
                    [] {
                      ProgramRun::Click(SetupScene::kListModel, SetupScene::kRow, 0);
                      ProgramRun::Click(SetupScene::kSideModel, SetupScene::kSide1Radio);
                      ProgramRun::Click(SetupScene::kOptionsModel, SetupScene::kOption0Check);
                    }});
  return stages;
}

void Chat(const std::string& line) {
  ProgramRun::Key(plat::kKeyTab);
  ProgramRun::Type(line);
  ProgramRun::Key(plat::kKeyReturn);
}

int RunHost() {
  ProgramRun run(300000);
  const bool fromSave = !Env("TARVO_TEST_SAVE").empty();
  if (fromSave) {
    std::filesystem::create_directory("SAVE");
    WriteHostFile("SAVE/save_net.zdb", ReadHostFile(Env("TARVO_TEST_SAVE")));
  }
  Player player(Env("TARVO_TEST_REPORT"));
  std::vector<Stage> stages = {
      {"the title", [] { return ProgramRun::Clickable(TitleScene::kButtonsModel, TitleScene::kHostButton); },
       [] { ProgramRun::Click(TitleScene::kButtonsModel, TitleScene::kHostButton); }},
      {"listening",
       [] { return ProgramRun::Running(kSceneSetup) && Network::GetInstance().Peer().ListeningPort() != 0; },
       [] {
         std::ofstream(Env("TARVO_TEST_PORT_FILE")) << Network::GetInstance().Peer().ListeningPort() << std::endl;
       }},
  };
  for (Stage& s : HostSetUp(fromSave)) stages.push_back(std::move(s));
  const std::vector<Stage> rest = {
      {"the other player", [] { return ProgramRun::Setup().State() & SetupScene::kConnected; },
       [] { Chat("こんにちは"); }},
      {"its chat line and its ready",
       [] { return Shows("参加者＞よろしく") && (ProgramRun::Setup().State() & SetupScene::kPeerReady); },
       [] {
         EXPECT_TRUE(Shows("ホスト＞こんにちは")) << "the own line comes back";
         ProgramRun::Click(SetupScene::kButtonsModel, SetupScene::kStartButton);
       }},
      {"the game", [] { return Session() != nullptr; }, [] { EXPECT_EQ(Session()->LocalGod(), 1); }},
      {"the turns played on both machines",
       [&] {
         const std::string other = FileText(Env("TARVO_TEST_OTHER_REPORT"));
         return player.Done() && other.find(std::string(Player::kEnd) + "\n") != std::string::npos;
       },
       [] {
         // A save of this game for the run that continues it.
         if (!Env("TARVO_TEST_SAVE_OUT").empty())
           WriteHostFile(Env("TARVO_TEST_SAVE_OUT"), ReadHostFile("SAVE/continue.zdb"));
         ProgramRun::Key(plat::kKeyF5);
       }},
      {"the title", [] { return ProgramRun::Running(kSceneTitle); }, {}},
  };
  stages.insert(stages.end(), rest.begin(), rest.end());
  return run.Run(std::move(stages), [&] { player.EveryFrame(); });
}

int RunJoiner() {
  ProgramRun run(300000);
  Player player(Env("TARVO_TEST_REPORT"));
  std::vector<Stage> stages = {
      {"the title", [] { return ProgramRun::Clickable(TitleScene::kButtonsModel, TitleScene::kJoinButton); },
       [] { ProgramRun::Click(TitleScene::kButtonsModel, TitleScene::kJoinButton); }},
      {"the connect button",
       [] { return ProgramRun::Clickable(SetupScene::kConnectModel, SetupScene::kConnectButton); },
       [] { ProgramRun::Click(SetupScene::kConnectModel, SetupScene::kConnectButton); }},
      {"the host's choices",
       [] { return ProgramRun::Setup().Selected() && ProgramRun::App().side == 2 && ProgramRun::App().options == 1; },
       [] {
         EXPECT_FALSE(ProgramRun::Clickable(SetupScene::kSideModel, SetupScene::kSide1Radio));
         Chat("よろしく");
       }},
      {"the host's chat line", [] { return Shows("ホスト＞こんにちは"); },
       [] { ProgramRun::Click(SetupScene::kButtonsModel, SetupScene::kStartButton); }},
      {"the game", [] { return Session() != nullptr; },
       [] {
         EXPECT_EQ(Session()->LocalGod(), 2);
         EXPECT_EQ(Session()->Settings().options, 1u);
       }},
      {"the turns played", [&] { return player.Done(); }, {}},
      {"the title, saying why", [] { return ProgramRun::Running(kSceneTitle); },
       [] {
         auto* notice = dynamic_cast<ZEVUIText*>(ProgramRun::Find(TitleScene::kButtonsModel, TitleScene::kNoticeText));
         ASSERT_NE(notice, nullptr);
         EXPECT_EQ(notice->Text, "接続が切れました。");
       }},
  };
  return run.Run(std::move(stages), [&] { player.EveryFrame(); });
}

std::string WaitForPort(const std::string& file, ChildProcess& host) {
  const uint32_t start = plat::MsClock();
  std::string port;
  while (port.empty() && plat::MsClock() - start < 120000 && host.Started()) {
    usleep(20000);
    port = FileText(file);
    while (!port.empty() && port.back() == '\n') port.pop_back();
  }
  return port;
}

// Both programs' reports, after both ended; empty on failure.
struct Outcome {
  std::string host, joiner;
};

Outcome PlayBoth(const ScopedTempDir& dir, const std::vector<std::string>& hostEnv) {
  const std::string hostReport = dir.File("host.txt"), joinReport = dir.File("join.txt");
  for (const std::string& file : {hostReport, joinReport, dir.File("port")}) std::remove(file.c_str());
  std::vector<std::string> env = {"TARVO_NET_PORT=0", "TARVO_TEST_PORT_FILE=" + dir.File("port"),
                                  "TARVO_TEST_REPORT=" + hostReport, "TARVO_TEST_OTHER_REPORT=" + joinReport};
  env.insert(env.end(), hostEnv.begin(), hostEnv.end());
  ChildProcess host("NetworkGameChild.DISABLED_Host", env, dir.File("host.out"));
  const std::string port = WaitForPort(dir.File("port"), host);
  EXPECT_FALSE(port.empty()) << FileText(dir.File("host.out"));
  ChildProcess joiner("NetworkGameChild.DISABLED_Join", {"TARVO_NET_PORT=" + port, "TARVO_TEST_REPORT=" + joinReport},
                      dir.File("join.out"));
  EXPECT_EQ(host.WaitExit(600000), 0) << FileText(dir.File("host.out"));
  EXPECT_EQ(joiner.WaitExit(600000), 0) << FileText(dir.File("join.out"));
  return {FileText(hostReport), FileText(joinReport)};
}

}  // namespace

TEST(NetworkGame, TwoProgramsPlayInStepFromAScenarioAndFromASave) {
  ScopedTempDir dir;
  const std::string save = dir.File("save.zdb");
  const Outcome fresh = PlayBoth(dir, {"TARVO_TEST_SAVE_OUT=" + save});
  EXPECT_GE(Lines(fresh.host), 10u);
  EXPECT_EQ(fresh.host, fresh.joiner);
  ASSERT_FALSE(ReadHostFile(save).empty());

  const Outcome continued = PlayBoth(dir, {"TARVO_TEST_SAVE=" + save});
  EXPECT_GE(Lines(continued.host), 2u);
  EXPECT_EQ(continued.host, continued.joiner);
  // The saved game goes on from where the first run left it.
  EXPECT_GT(std::atoi(continued.host.c_str()), 1);
}

TEST(NetworkGameChild, DISABLED_Host) { EXPECT_EQ(RunHost(), 0); }

TEST(NetworkGameChild, DISABLED_Join) { EXPECT_EQ(RunJoiner(), 0); }
