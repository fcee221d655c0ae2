// A hostile peer in set-up: the program, played by input, joins a host (or
// hosts for a joiner) that this test speaks for, and the test sends what an
// honest peer never would: a scenario that includes a file, starts without a
// chosen scenario or before one, a flood of chat, a plan before the start,
// messages of a type the side may not take, broken messages. The program
// neither ends nor hangs, drops each such message with a log line (rate
// limited) and goes on where it can.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "game/app/NetMessage.h"
#include "game/app/Network.h"
#include "game/app/SetupScene.h"
#include "game/app/TitleScene.h"
#include "tests/app/PeerSupport.h"
#include "tests/support/ProgramRun.h"

namespace {

const std::string kScenarioText =
    "STRUCT SCENARIO = {\n STRUCT SCEWORLD = {\n  NUMBER Type = 0;\n  NUMBER Version = 100;\n  STRING Name = \"peer\";\n"
    "  STRING Comment = \"\";\n  NUMBER Power = 0;\n  NUMBER Turn = 1;\n  NUMBER Phase = 1;\n  NUMBER MaxTurn = 9;\n };\n};\n";
const std::string kIncluding = "INCLUDE x = \"/dev/zero\";\n" + kScenarioText;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<uint8_t> Scenario(const std::string& text) {
  return NetMessage::SetupBytes(kSetupScenario, text.data(), text.size());
}

std::vector<uint8_t> Start() { return NetMessage::SetupWords(kSetupStart, {4711}); }

// A side message with this program's version and the given side.
std::vector<uint8_t> Side(uint32_t side) {
  return NetMessage::SetupWords(
      kSetupSide, {static_cast<uint32_t>(SysConfig.versionMajor), static_cast<uint32_t>(SysConfig.versionMinor), side});
}

bool Connected() { return ProgramRun::Running(kSceneSetup) && (ProgramRun::Setup().State() & SetupScene::kConnected); }

constexpr uint32_t kLog = SetupScene::kLogModel;
const char* const kDroppedMessage = "受信メッセージを破棄";
const char* const kDroppedFile = "受信ファイルを破棄";
const char* const kStartRefused = "開始メッセージを受けられない";

}  // namespace

TEST(HostilePeer, AJoiningProgramSurvivesAHostileHost) {
  std::string output;
  EXPECT_EQ(RunChildTest("HostilePeerChild.DISABLED_HostileHost", {}, &output), 0) << output;
}

TEST(HostilePeerChild, DISABLED_HostileHost) {
  ProgramRun run;
  std::unique_ptr<Network> host;
  auto send = [&](const std::vector<uint8_t>& message) { host->Send(message, true); };
  auto log = [&] { return run.Engine().Log(); };
  std::vector<Stage> stages = JoinLoopbackHost(host);
  stages.back().act = [&] { send(Scenario(kIncluding)); };
  const std::vector<Stage> rest = {
      {"the including scenario dropped", [&] { return Count(log(), kDroppedFile) == 1; },
       [&] {
         EXPECT_EQ(ProgramRun::Setup().Selected(), nullptr);
         EXPECT_NE(ProgramRun::Texts(kLog).find("受け取ったシナリオを読めません"), std::string::npos);
         send(Scenario(kScenarioText));
         send(Side(1));
         const std::string plan = "STRUCT send = {\n};\n";
         send(NetMessage::Game(kGamePlan, 1, 99, plan.data(), plan.size()));
         for (int i = 0; i < 3000; ++i) send(NetMessage::SetupChat("flood " + std::to_string(i)));
         std::vector<uint8_t> broken = Side(1);
         broken[12] ^= 1;  // a length that does not fit
         for (int i = 0; i < 200; ++i) send(broken);
         // A line longer than a log line holds, of characters whose second
         // byte looks like a backslash.
         std::string longLine;
         for (int i = 0; i < 150; ++i) longLine += "表";
         send(NetMessage::SetupChat(longLine));
         send(Side(2));
       }},
      {"everything taken, the last side too", [] { return ProgramRun::App().side == 1; },
       [&] {
         EXPECT_EQ(Count(log(), "kind=2"), 1u) << "the plan before the start";
         EXPECT_TRUE(Connected());
         ASSERT_NE(ProgramRun::Setup().Selected(), nullptr);
         EXPECT_EQ(ProgramRun::Setup().Selected()->name, "peer");
         // The log keeps its last 40 lines, the flood's end among them.
         const std::string shown = ProgramRun::Texts(kLog);
         EXPECT_EQ(Count(shown, "\n"), SetupScene::kLogLines);
         EXPECT_NE(shown.find("flood 2999"), std::string::npos);
         EXPECT_EQ(shown.find("flood 2959\n"), std::string::npos);
         // Cut to the line's 255 bytes on a character boundary: 127 whole 表.
         std::string cut;
         for (int i = 0; i < 127; ++i) cut += "表";
         EXPECT_NE(shown.find("\n" + cut + "\n"), std::string::npos);
         // The first drops are logged one by one, then only every thousandth.
         const size_t dropped = Count(log(), kDroppedMessage);
         EXPECT_GE(dropped, 16u);
         EXPECT_LE(dropped, 20u);
         // A start before the joining player is ready cannot be taken.
         send(Start());
       }},
      {"a start it cannot take ends the session", [&] { return Count(log(), kStartRefused) == 1 && !Connected(); },
       [] {
         EXPECT_EQ(ProgramRun::Setup().Selected(), nullptr);
         EXPECT_EQ(ProgramRun::App().side, 0);
         EXPECT_TRUE(ProgramRun::Running(kSceneSetup));
         EXPECT_NE(ProgramRun::Texts(kLog).find("開始の知らせを受けられません"), std::string::npos);
       }},
      {"the host alone again", [&] { return host->PlayerCount() == 1; }, {}},
      {"connect again", [] { return ProgramRun::Clickable(SetupScene::kConnectModel, SetupScene::kConnectButton); },
       [] { ProgramRun::Click(SetupScene::kConnectModel, SetupScene::kConnectButton); }},
      {"connected again", [&] { return Connected() && host->PlayerCount() == 2; }, [&] { send(Start()); }},
      {"a start before any scenario refused", [&] { return Count(log(), kStartRefused) == 2 && !Connected(); },
       [] { ProgramRun::Click(SetupScene::kButtonsModel, SetupScene::kBackButton); }},
      {"back at the title", [] { return ProgramRun::Running(kSceneTitle); }, {}},
  };
  stages.insert(stages.end(), rest.begin(), rest.end());
  EXPECT_EQ(run.Run(std::move(stages)), 0);
}

TEST(HostilePeer, AHostingProgramSurvivesAHostileJoiner) {
  std::string output;
  EXPECT_EQ(RunChildTest("HostilePeerChild.DISABLED_HostileJoiner", {"TARVO_NET_PORT=0"}, &output), 0) << output;
}

TEST(HostilePeerChild, DISABLED_HostileJoiner) {
  ProgramRun run;
  std::unique_ptr<Network> joiner;
  auto send = [&](const std::vector<uint8_t>& message) { joiner->Send(message, true); };
  auto log = [&] { return run.Engine().Log(); };
  std::vector<Stage> stages = {
      {"the title", [] { return ProgramRun::Clickable(TitleScene::kButtonsModel, TitleScene::kHostButton); },
       [] { ProgramRun::Click(TitleScene::kButtonsModel, TitleScene::kHostButton); }},
      {"the set-up screen listening",
       [] {
         return ProgramRun::Clickable(SetupScene::kListModel, SetupScene::kRow) &&
                Network::GetInstance().Peer().ListeningPort() != 0;
       },
       [&] {
         ProgramRun::Click(SetupScene::kListModel, SetupScene::kRow);
         ProgramRun::Click(SetupScene::kSideModel, SetupScene::kSide1Radio);
         joiner = std::make_unique<Network>(Network::GetInstance().Peer().ListeningPort(), LoopbackTransport());
         joiner->SetHostAddress("127.0.0.1");
       }},
      {"connected", [&] { return joiner->Join() == 1 && Connected(); },
       [&] {
         // What only a host may send, and a plan before the start.
         send(Scenario(kScenarioText));
         send(Side(2));
         send(NetMessage::SetupWords(kSetupOption0, {1}));
         send(Start());
         const std::string plan = "STRUCT send = {\n};\n";
         send(NetMessage::Game(kGamePlan, 2, 0, plan.data(), plan.size()));
         for (int i = 0; i < 2000; ++i) send(NetMessage::SetupChat("flood " + std::to_string(i)));
         send(NetMessage::SetupWords(kSetupReady, {0}));
       }},
      {"ready taken after all the rest",
       [] { return Connected() && (ProgramRun::Setup().State() & SetupScene::kPeerReady); },
       [&] {
         EXPECT_GE(Count(log(), kDroppedMessage), 5u);
         ASSERT_NE(ProgramRun::Setup().Selected(), nullptr);
         EXPECT_NE(ProgramRun::Setup().Selected()->name, "peer");
         EXPECT_EQ(ProgramRun::App().side, 1);
         EXPECT_EQ(ProgramRun::App().options, 0u);
         EXPECT_TRUE(ProgramRun::Running(kSceneSetup));
         EXPECT_TRUE(ProgramRun::Clickable(SetupScene::kButtonsModel, SetupScene::kStartButton));
         joiner.reset();
       }},
      {"the joiner gone", [] { return !Connected(); },
       [] {
         EXPECT_EQ(ProgramRun::Setup().Selected(), nullptr);
         EXPECT_EQ(ProgramRun::App().side, 0);
       }},
  };
  EXPECT_EQ(run.Run(std::move(stages)), 0);
}

// The host starts and sends its first plan at once: the start is the last
// message the set-up takes, and the plan reaches the game, whose merge then
// refuses this one (once the player ends the turn by the main screen's
// button, 125 in the command bar 24) and ends the game, saying why.
TEST(HostilePeer, APlanRightBehindTheStartReachesTheGame) {
  std::string output;
  EXPECT_EQ(RunChildTest("HostilePeerChild.DISABLED_PlanBehindTheStart", {}, &output), 0) << output;
}

TEST(HostilePeerChild, DISABLED_PlanBehindTheStart) {
  ProgramRun run;
  std::unique_ptr<Network> host;
  auto send = [&](const std::vector<uint8_t>& message) { host->Send(message, true); };
  const std::string scenario = ReadHostFile("SCENARIO/sce_01.zdb");
  std::vector<Stage> stages = JoinLoopbackHost(host);
  stages.back().act = [&] {
    send(Scenario(scenario));
    send(Side(1));
  };
  const std::vector<Stage> rest = {
      {"the host's choices", [] { return ProgramRun::Clickable(SetupScene::kButtonsModel, SetupScene::kStartButton); },
       [] { ProgramRun::Click(SetupScene::kButtonsModel, SetupScene::kStartButton); }},
      {"ready", [&] { return host->ReceiveNext(); },
       [&] {
         const std::string plan = "STRUCT send = {\n};\n";
         send(Start());
         send(NetMessage::Game(kGamePlan, 1, 99, plan.data(), plan.size()));
       }},
      {"the game's first planning", [] { return ProgramRun::Running(kSceneGame) && ProgramRun::Clickable(24, 125); },
       [] { ProgramRun::Click(24, 125); }},
      {"the title, saying why", [] { return ProgramRun::Running(kSceneTitle); },
       [] {
         const std::string why = ProgramRun::Texts(TitleScene::kButtonsModel);
         EXPECT_NE(why.find("相手の計画"), std::string::npos) << why;
       }},
  };
  stages.insert(stages.end(), rest.begin(), rest.end());
  EXPECT_EQ(run.Run(std::move(stages)), 0);
}
