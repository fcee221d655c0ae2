// Connecting in set-up, played by input: the address box takes at most 255
// bytes, cut on a character boundary; a connection that fails says so in red
// and the player can connect again; once connected, the host's scenario stays
// chosen whichever list the player looks at; a host whose port is taken says
// so once and hosts when the port is free.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "engine/graphics/ZEVRscMng.h"
#include "game/app/NetMessage.h"
#include "game/app/Network.h"
#include "game/app/SetupScene.h"
#include "game/app/TitleScene.h"
#include "tests/app/PeerSupport.h"
#include "tests/support/ProgramRun.h"

namespace {

// The list-kind popup and its row element. Entry 1 of that row switches the list to the saved
// games, which then report list kind 1.
constexpr uint32_t kListPopup = 27, kPopupRow = 28;
constexpr uint32_t kAddressText = 142;

// A reference to the text resource itself, so each call sees what the address box holds at that
// moment.
std::string& Address() { return ZEVRscMng::GetInstance().GetText(kAddressText); }

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace

// The run happens in a child test because it sets environment variables and plays the whole
// program; the child's output is printed only when it fails.
TEST(Join, TheAddressIsCutAFailedConnectSaysSoAndTheHostsScenarioStays) {
  std::string output;
  EXPECT_EQ(RunChildTest("JoinChild.DISABLED_Run", {}, &output), 0) << output;
}

// One port number carries the whole run: first nothing listens on it, so the connection fails,
// then a host opens on the same number and the same address works.
TEST(JoinChild, DISABLED_Run) {
  ProgramRun run;
  uint16_t port = 0;
  std::unique_ptr<Network> host;
  std::vector<Stage> stages = {
      {"a port nobody listens on", [] { return true; },
       [&] {
         // Port 0 lets the system pick a free port, and the temporary host is destroyed at the end
         // of this statement, leaving a number where a connection is refused.
         port = LoopbackHost(0)->Peer().ListeningPort();  // closed again at once
         setenv("TARVO_NET_PORT", std::to_string(port).c_str(), 1);
       }},
      {"the title", [] { return ProgramRun::Clickable(TitleScene::kButtonsModel, TitleScene::kJoinButton); },
       [] { ProgramRun::Click(TitleScene::kButtonsModel, TitleScene::kJoinButton); }},
      {"the address box", [] { return ProgramRun::Clickable(SetupScene::kConnectModel, SetupScene::kAddressEdit); },
       [] {
         ProgramRun::Click(SetupScene::kConnectModel, SetupScene::kAddressEdit);
         ProgramRun::Type(Repeated("表", 150));
       }},
      {"the address typed", [] { return Address().size() > 200; },
       [] {
         // "127.0.0.1" and as many whole 表 as fit in 255 bytes.
         EXPECT_EQ(Address(), "127.0.0.1" + Repeated("表", 123));
         // One backspace takes away one whole character, so 123 of them leave just the address
         // that was there before the typing.
         ProgramRun::Type(std::string(123, '\b'));
       }},
      {"the address as it was", [] { return Address() == "127.0.0.1"; },
       [] { ProgramRun::Click(SetupScene::kConnectModel, SetupScene::kConnectButton); }},
      {"the failed connection in red",
       [] { return ProgramRun::Texts(SetupScene::kLogModel).find("接続できませんでした") != std::string::npos; },
       [] {
         // A failed attempt must clear the pressed state and disable cancelling, or the player
         // could not try again.
         EXPECT_FALSE(ProgramRun::Setup().State() & SetupScene::kConnectPressed);
         EXPECT_FALSE(ProgramRun::Clickable(SetupScene::kConnectModel, SetupScene::kCancelButton));
       }},
      {"connect enabled again",
       [] { return ProgramRun::Clickable(SetupScene::kConnectModel, SetupScene::kConnectButton); },
       [&] {
         // The port is reopened before the second click. Another process could have taken it
         // meanwhile; the assertion then leaves this step before clicking.
         host = LoopbackHost(port);
         ASSERT_EQ(host->Peer().ListeningPort(), port);
         ProgramRun::Click(SetupScene::kConnectModel, SetupScene::kConnectButton);
       }},
      {"connected", [&] { return (ProgramRun::Setup().State() & SetupScene::kConnected) && host->PlayerCount() == 2; },
       [&] {
         const std::string scenario = ReadHostFile("SCENARIO/sce_02.zdb");
         host->Send(NetMessage::SetupBytes(kSetupScenario, scenario.data(), scenario.size()), true);
       }},
      {"the host's scenario", [] { return ProgramRun::Setup().Selected() != nullptr; },
       [] { ProgramRun::Click(SetupScene::kListModel, SetupScene::kListKindButton); }},
      {"the list-kind popup", [] { return ProgramRun::Clickable(kListPopup, kPopupRow, 1); },
       [] { ProgramRun::Click(kListPopup, kPopupRow, 1); }},
      {"the saved games shown", [] { return ProgramRun::Setup().ListKind() == 1; },
       [] {
         ASSERT_NE(ProgramRun::Setup().Selected(), nullptr);
         // The path is that of the received copy, not of a row in either list.
         EXPECT_EQ(ProgramRun::Setup().Selected()->path, "DATA\\tmp\\sce.zdb");
       }},
  };
  EXPECT_EQ(run.Run(std::move(stages)), 0);
}

// A host whose port another program holds says so once in red, and hosts
// once the port is free again.
TEST(Join, AHostWhosePortIsTakenSaysSoAndHostsOnceItIsFree) {
  std::string output;
  EXPECT_EQ(RunChildTest("JoinChild.DISABLED_PortTaken", {}, &output), 0) << output;
}

TEST(JoinChild, DISABLED_PortTaken) {
  ProgramRun run;
  std::unique_ptr<Network> holder;
  std::vector<Stage> stages = {
      {"a port another program holds", [] { return true; },
       [&] {
         // The holder keeps the port until the refusal has been seen; after its reset no click
         // follows, so the program has to retry by itself.
         holder = LoopbackHost(0);
         setenv("TARVO_NET_PORT", std::to_string(holder->Peer().ListeningPort()).c_str(), 1);
       }},
      {"the title", [] { return ProgramRun::Clickable(TitleScene::kButtonsModel, TitleScene::kHostButton); },
       [] { ProgramRun::Click(TitleScene::kButtonsModel, TitleScene::kHostButton); }},
      {"the port refused in red",
       [] { return ProgramRun::Texts(SetupScene::kLogModel).find("で接続を待てません") != std::string::npos; },
       [&] { holder.reset(); }},
      {"listening once the port is free", [] { return Network::GetInstance().State() == kNetSession; },
       [] {
         const std::string shown = ProgramRun::Texts(SetupScene::kLogModel);
         // The first and last occurrence coincide only if there is one; the earlier stage has
         // already seen the text, so both being absent is not what passes here.
         EXPECT_EQ(shown.find("で接続を待てません"), shown.rfind("で接続を待てません")) << "said once";
       }},
  };
  EXPECT_EQ(run.Run(std::move(stages)), 0);
}
