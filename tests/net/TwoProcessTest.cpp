// Two processes of the project on loopback: this test hosts, a child process
// of the same test program joins, and the two exchange the set-up, chat and
// plan messages of a network game; the child reports what it received.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/app/NetMessage.h"
#include "game/app/Network.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEngine.h"

namespace {

std::unique_ptr<plat::NetTransport> LoopbackTransport() {
  plat::NetSettings settings;
  settings.bindAddress = "127.0.0.1";
  return plat::CreateTcpTransport(settings);
}

// Waits for the next message and hands it over; false after 30 s.
bool NextMessage(Network& network, std::vector<uint8_t>& out) {
  if (!Eventually([&] { return network.ReceiveNext(); })) return false;
  out = network.Received();
  return true;
}

// Null unless the parent put the variable in the child's environment, which is how the joining
// test knows to skip itself in an ordinary run.
const char* Role() { return std::getenv("TARVO_TEST_PEER_ROLE"); }

const std::string kScenario = "STRUCT SCENARIO {\n}\n";
const std::string kPlan = "STRUCT send {\n}\n";

}  // namespace

// Each test runs the engine in a folder of its own.
class NetPeerProcess : public ::testing::Test {
  // As a fixture member it is built before the test body and destroyed after the body's locals, so
  // every Network in a test ends before the engine does.
  ScopedEngine engine_;
};

// Each test runs the engine in a folder of its own.
class NetTwoProcesses : public ::testing::Test {
  ScopedEngine engine_;
};

// The joining side, run only as the child process.
TEST_F(NetPeerProcess, Join) {
  if (Role() == nullptr) GTEST_SKIP() << "runs only as the child of a two-process test";
  Network joiner(static_cast<uint16_t>(std::atoi(std::getenv("TARVO_NET_PORT"))), LoopbackTransport());
  joiner.SetHostAddress("127.0.0.1");
  // Join is called again and again until it returns 1; connecting goes forward over several calls.
  ASSERT_TRUE(Eventually([&] { return joiner.Join() == 1; }));
  // What is printed here lands in the report file and is compared word for word by the parent, so
  // a change of wording must be made there too.
  std::cout << "joined players=" << joiner.PlayerCount() << std::endl;
  if (std::string(Role()) == "wait") {
    Eventually([] { return false; });  // stays until the parent kills it
    return;
  }
  SetupReceiver setup{false, false};
  std::vector<uint8_t> bytes;
  // Four set-up messages and then the start. The host sends the start only after it has read the
  // ready message, so the reply must go out inside this loop or both sides would wait for each
  // other.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(NextMessage(joiner, bytes));
    SetupMessage message;
    NetMsgError error = NetMessage::ReadSetup(bytes.data(), bytes.size(), setup, &message);
    std::cout << "setup type=" << message.type << " error=" << static_cast<int>(error)
              << " payload=" << message.payload.size() << " word=" << message.words[0] << std::endl;
    // The second argument of Send, when true, leaves out the sender's own copy. Were it false, the
    // ready message would come back here and be counted as the fifth.
    if (message.type == kSetupOption1) joiner.Send(NetMessage::SetupWords(kSetupReady, {0}), true);
  }
  joiner.Send(NetMessage::SetupChat("guest>hello"), false);
  ASSERT_TRUE(NextMessage(joiner, bytes));  // our own chat line, looped back
  SetupMessage chat;
  NetMessage::ReadSetup(bytes.data(), bytes.size(), setup, &chat);
  std::cout << "chat " << chat.chat << std::endl;
  joiner.Send(NetMessage::Game(kGamePlan, 2, 0, kPlan.data(), kPlan.size()), true);
  ASSERT_TRUE(NextMessage(joiner, bytes));
  GameMessage plan;
  // The receiver is given from the child's side, with 2 first and 1 second, the mirror of what the
  // host uses to read the child's plan.
  NetMsgError error = NetMessage::ReadGame(bytes.data(), bytes.size(), GameReceiver{2, 1, true}, &plan);
  std::cout << "plan error=" << static_cast<int>(error) << " god=" << plan.senderGod << " seed=" << plan.seed
            << " text=" << std::string(plan.payload.begin(), plan.payload.end()) << std::endl;
  // Reset is also repeated until it is done. Leaving properly is what brings the host's player
  // count back to 1.
  ASSERT_TRUE(Eventually([&] { return joiner.Reset() == 1; }));
}

TEST_F(NetTwoProcesses, HostAndJoinerExchangeSetupChatAndPlans) {
  // Port 0 lets the system choose a free port; the child is told the real one through its
  // environment.
  Network host(0, LoopbackTransport());
  ASSERT_TRUE(Eventually([&] { return host.Host() == 1; }));
  std::string report = "join.txt";  // in the test's own folder
  ChildProcess child("NetPeerProcess.Join",
                     {"TARVO_TEST_PEER_ROLE=exchange", "TARVO_NET_PORT=" + std::to_string(host.Peer().ListeningPort())},
                     report);
  ASSERT_TRUE(child.Started());
  // Nothing is sent before the joiner is entered, since the child has to receive every message
  // from the first on.
  ASSERT_TRUE(Eventually([&] { return host.PlayerCount() == 2; }));

  // The order of these four is part of the test, because the report lists them as types 1 to 4 in
  // the order the child read them. The scenario text is 20 bytes, which the child reports as
  // payload=20.
  host.Send(NetMessage::SetupBytes(kSetupScenario, kScenario.data(), kScenario.size()), true);
  host.Send(NetMessage::SetupWords(kSetupSide, {1, 0, 1}), true);
  host.Send(NetMessage::SetupWords(kSetupOption0, {1}), true);
  host.Send(NetMessage::SetupWords(kSetupOption1, {0}), true);
  SetupReceiver setup{true, false};
  std::vector<uint8_t> bytes;
  SetupMessage ready;
  ASSERT_TRUE(NextMessage(host, bytes));
  ASSERT_EQ(NetMessage::ReadSetup(bytes.data(), bytes.size(), setup, &ready), NetMsgError::None);
  EXPECT_EQ(ready.type, kSetupReady);

  // Must be set before the host reads back its own start message, which reaches it because the
  // Send below passes false.
  setup.awaitingOwnStart = true;
  host.Send(NetMessage::SetupWords(kSetupStart, {4711}), false);
  SetupMessage start;
  ASSERT_TRUE(NextMessage(host, bytes));  // the host starts on its own message
  ASSERT_EQ(NetMessage::ReadSetup(bytes.data(), bytes.size(), setup, &start), NetMsgError::None);
  EXPECT_EQ(start.words[0], 4711u);

  SetupMessage chat;
  // The child sends its chat line and plan only after it has read the start, so they follow the
  // host's own copy of it.
  ASSERT_TRUE(NextMessage(host, bytes));
  ASSERT_EQ(NetMessage::ReadSetup(bytes.data(), bytes.size(), setup, &chat), NetMsgError::None);
  EXPECT_EQ(chat.chat, "guest>hello");

  GameMessage plan;
  ASSERT_TRUE(NextMessage(host, bytes));
  ASSERT_EQ(NetMessage::ReadGame(bytes.data(), bytes.size(), GameReceiver{1, 2, false}, &plan), NetMsgError::None);
  EXPECT_EQ(std::string(plan.payload.begin(), plan.payload.end()), kPlan);
  // Player 1 as sender and 99 as seed; the child prints them back as god=1 and seed=99.
  host.Send(NetMessage::Game(kGamePlan, 1, 99, kPlan.data(), kPlan.size()), true);

  // A gtest program exits with 0 only if its tests passed, so this also covers the assertions made
  // in the child.
  EXPECT_EQ(child.WaitExit(), 0);
  EXPECT_TRUE(Eventually([&] { return host.PlayerCount() == 1; }));
  std::ifstream in(report);
  std::stringstream text;
  text << in.rdbuf();
  std::string expected =
      "joined players=2\n"
      "setup type=1 error=0 payload=" +
      std::to_string(kScenario.size()) +
      " word=0\n"
      "setup type=2 error=0 payload=0 word=1\n"
      "setup type=3 error=0 payload=0 word=1\n"
      "setup type=4 error=0 payload=0 word=0\n"
      "setup type=6 error=0 payload=0 word=4711\n"
      "chat guest>hello\n"
      "plan error=0 god=1 seed=99 text=" +
      kPlan + "\n";
  // Searched for rather than compared whole, since gtest writes its own lines around the child's
  // output.
  EXPECT_NE(text.str().find(expected), std::string::npos) << text.str();
}

// The child never calls Reset here, so the host gets no orderly goodbye and has to notice the loss
// by itself. Its session stays open with the one player that is left.
TEST_F(NetTwoProcesses, AKilledPeerLeavesTheHostWithOnePlayer) {
  Network host(0, LoopbackTransport());
  ASSERT_TRUE(Eventually([&] { return host.Host() == 1; }));
  ChildProcess child("NetPeerProcess.Join",
                     {"TARVO_TEST_PEER_ROLE=wait", "TARVO_NET_PORT=" + std::to_string(host.Peer().ListeningPort())},
                     "wait.txt");
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(Eventually([&] { return host.PlayerCount() == 2; }));
  child.Kill();
  child.WaitExit();
  EXPECT_TRUE(Eventually([&] { return host.PlayerCount() == 1; }));
  EXPECT_EQ(host.State(), kNetSession);
}
