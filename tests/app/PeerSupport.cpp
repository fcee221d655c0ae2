#include "tests/app/PeerSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "game/app/SetupScene.h"
#include "game/app/TitleScene.h"
#include "platform/common/Clock.h"

std::unique_ptr<plat::NetTransport> LoopbackTransport() {
  plat::NetSettings settings;
  settings.bindAddress = "127.0.0.1";
  return plat::CreateTcpTransport(settings);
}

std::unique_ptr<Network> LoopbackHost(uint16_t port) {
  auto host = std::make_unique<Network>(port, LoopbackTransport());
  const uint32_t start = plat::MsClock();
  while (host->Host() != 1 && plat::MsClock() - start < 30000) usleep(2000);
  EXPECT_EQ(host->Host(), 1) << "no session on port " << port;
  return host;
}

std::vector<Stage> JoinLoopbackHost(std::unique_ptr<Network>& host) {
  return {
      {"a host to join", [] { return true; },
       [&host] {
         host = LoopbackHost(0);
         // Port 0 leaves the choice to the system, so the real number is known only after the host
         // listens, and it is passed on here.
         setenv("TARVO_NET_PORT", std::to_string(host->Peer().ListeningPort()).c_str(), 1);
       }},
      {"the title", [] { return ProgramRun::Clickable(TitleScene::kButtonsModel, TitleScene::kJoinButton); },
       [] { ProgramRun::Click(TitleScene::kButtonsModel, TitleScene::kJoinButton); }},
      {"the set-up screen", [] { return ProgramRun::Clickable(SetupScene::kConnectModel, SetupScene::kConnectButton); },
       [] { ProgramRun::Click(SetupScene::kConnectModel, SetupScene::kConnectButton); }},
      {"connected",
       [&host] { return (ProgramRun::Setup().State() & SetupScene::kConnected) && host->PlayerCount() == 2; },
       {}},
  };
}
