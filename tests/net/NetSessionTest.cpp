/*
 * Runs sessions over loopback TCP through opening, traffic, leaving, failure and destruction.
 * ZEVNetPeer objects are advanced by explicit Step calls, so each state can be asserted, while
 * Network objects run on threads of their own and are polled through Eventually. RawPeer plays a
 * remote side that ignores the rules. Most hosts start on port 0 and report the port they got,
 * which the other side is then built with.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/net/ZEVNetPeer.h"
#include "game/app/NetMessage.h"
#include "game/app/Network.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/RawPeer.h"
#include "tests/support/ScopedEngine.h"

namespace {

std::unique_ptr<plat::NetTransport> LoopbackTransport() {
  plat::NetSettings settings;
  settings.bindAddress = "127.0.0.1";
  return plat::CreateTcpTransport(settings);
}

// Port 0 lets the system choose a free port for a host. A client passes the host's port here, as
// the one to connect to.
std::unique_ptr<ZEVNetPeer> MakePeer(uint16_t port = 0) {
  return std::make_unique<ZEVNetPeer>(Network::kAppId, port, LoopbackTransport());
}

// Steps a hand-driven session until it leaves the given state.
NetState StepOut(ZEVNetPeer& peer, NetState from) {
  // The result can be ignored: after a time-out the state is still `from`, so the caller's
  // comparison fails.
  Eventually([&] {
    peer.Step();
    return peer.GetState() != from;
  });
  return peer.GetState();
}

// Brings a hand-driven session from 1 to Ready.
void StepToReady(ZEVNetPeer& peer) {
  peer.SetState(kNetInit1);
  // One Step has to advance exactly one state. A failed ASSERT leaves just this helper, and the
  // caller carries on.
  for (NetState next : {kNetInit2, kNetInit3, kNetReady}) {
    peer.Step();
    ASSERT_EQ(peer.GetState(), next);
  }
}

// A host and a joined client, each driven by hand.
struct SteppedPair {
  SteppedPair() {
    StepToReady(*host);
    // The host option goes in before the state is set to open, because the next Step acts on that
    // state.
    host->SetOptions(kNetOptHost);
    host->SetState(kNetOpen);
    host->Step();
    EXPECT_EQ(host->GetState(), kNetWaitLocal);
    EXPECT_NE(host->GetLocalPlayer(), 0u);  // the host's own player came with context 1
    host->Step();
    EXPECT_EQ(host->GetState(), kNetConnected);
    host->Step();
    EXPECT_EQ(host->GetState(), kNetSession);

    client = MakePeer(host->ListeningPort());
    StepToReady(*client);
    EXPECT_EQ(client->Connect("127.0.0.1"), 1);
    EXPECT_EQ(client->GetState(), kNetOpen);
    // The first Connect has already moved the client out of Ready, so a second one is refused.
    EXPECT_EQ(client->Connect("127.0.0.1"), 0);
    client->Step();
    // Leaving this state depends on the host's answer, so the number of Steps is not known in
    // advance.
    EXPECT_EQ(StepOut(*client, kNetWaitLocal), kNetConnected);
    client->Step();
    EXPECT_EQ(client->GetState(), kNetSession);
    // Nothing is stepped here: the player lists have to fill from transport events alone.
    EXPECT_TRUE(Eventually([&] { return host->GetPlayerCount() == 2 && client->GetPlayerCount() == 2; }));
  }
  // Built before the constructor body, which uses it at once. The client is declared later and is
  // therefore destroyed first.
  std::unique_ptr<ZEVNetPeer> host = MakePeer();
  std::unique_ptr<ZEVNetPeer> client;
};

// Two game network objects on loopback, each session on its own thread.
struct ThreadedPair {
  ThreadedPair() {
    // Repeated until it answers 1, since the session's own thread needs time to become ready.
    EXPECT_TRUE(Eventually([&] { return host.Host() == 1; }));
    joiner = std::make_unique<Network>(host.Peer().ListeningPort(), LoopbackTransport());
    joiner->SetHostAddress("localhost");
    // While the host's count is still short, a Join that has succeeded is called again, so it must
    // keep answering 1 inside a session.
    EXPECT_TRUE(Eventually([&] { return joiner->Join() == 1 && host.PlayerCount() == 2; }));
    EXPECT_EQ(joiner->PlayerCount(), 2u);
  }
  // Declared before the joiner, so the joiner is destroyed while the host still exists.
  Network host{0, LoopbackTransport()};
  std::unique_ptr<Network> joiner;
};

std::vector<std::vector<uint8_t>> Drain(Network& network, size_t count) {
  std::vector<std::vector<uint8_t>> got;
  // Takes whatever is queued, so the result may exceed `count`; after a time-out it is shorter.
  // Either way the caller's exact comparison shows it.
  Eventually([&] {
    while (network.ReceiveNext()) got.push_back(network.Received());
    return got.size() >= count;
  });
  return got;
}

}  // namespace

// Each test runs the engine in a folder of its own.
class NetSession : public ::testing::Test {
 protected:
  // As a fixture member it is made before the test body and destroyed after it, so it outlives the
  // peers inside.
  ScopedEngine engine_;
};

TEST_F(NetSession, HostAndJoinWalkTheStatesOneByOne) {
  SteppedPair pair;
  EXPECT_NE(pair.client->GetLocalPlayer(), pair.host->GetLocalPlayer());
}

TEST_F(NetSession, ReceiveTakesOnlyWhatFitsAndOnlyInSession) {
  SteppedPair pair;
  std::vector<uint8_t> message = {1, 2, 3, 4, 5};
  ASSERT_EQ(pair.host->SendTo(0, message.data(), message.size(), kNetOptNoLoopback), plat::kNetOk);
  size_t size = 0;
  ASSERT_TRUE(Eventually([&] { return pair.client->PeekSize(&size); }));
  EXPECT_EQ(size, message.size());
  std::vector<uint8_t> into(message.size(), 0);
  // One byte too few: nothing is taken, and the message stays queued with its size unchanged.
  EXPECT_EQ(pair.client->Receive(into.data(), message.size() - 1), 0);
  ASSERT_TRUE(pair.client->PeekSize(&size));
  EXPECT_EQ(size, message.size());
  // The state is moved by hand. The message is still queued, but Receive answers 0 until the
  // session state is back.
  pair.client->SetState(kNetConnected);
  EXPECT_EQ(pair.client->Receive(into.data(), into.size()), 0);
  pair.client->SetState(kNetSession);
  EXPECT_EQ(pair.client->Receive(into.data(), into.size()), 1);
  EXPECT_EQ(into, message);
  EXPECT_FALSE(pair.client->PeekSize(&size));
}

TEST_F(NetSession, LeavingReturnsBothSidesToReadyWithoutError) {
  SteppedPair pair;
  uint16_t port = pair.host->ListeningPort();
  std::vector<uint8_t> late = {9, 9};
  // Sent but not received, so that leaving the session has a queued message to clear.
  pair.host->SendTo(0, late.data(), late.size(), kNetOptNoLoopback);
  size_t size = 0;
  ASSERT_TRUE(Eventually([&] { return pair.client->PeekSize(&size); }));

  // The client leaves: 8 -> 9 -> 10 -> 11 -> 4, never through Error.
  pair.client->SetState(kNetDisconnect);
  for (NetState next : {kNetWaitGone, kNetClosed, kNetReady}) {
    pair.client->Step();
    ASSERT_EQ(pair.client->GetState(), next);
  }
  EXPECT_FALSE(pair.client->PeekSize(&size));  // nothing of the old session is left
  EXPECT_EQ(pair.client->GetPlayerCount(), 0u);
  // The one player left is the host's own.
  EXPECT_TRUE(Eventually([&] { return pair.host->GetPlayerCount() == 1; }));

  pair.host->SetState(kNetDisconnect);
  for (NetState next : {kNetWaitGone, kNetClosed, kNetReady}) {
    pair.host->Step();
    ASSERT_EQ(pair.host->GetState(), next);
  }
  // Hosting again at once on the same port works.
  auto again = MakePeer(port);
  StepToReady(*again);
  again->SetOptions(kNetOptHost);
  again->SetState(kNetOpen);
  again->Step();
  EXPECT_EQ(again->GetState(), kNetWaitLocal);
  // The old host object still exists here, so its way back to Ready must have released the
  // listening port.
  EXPECT_EQ(again->ListeningPort(), port);
}

TEST_F(NetSession, FailedJoinGoesThroughErrorBackToReady) {
  ClosedPort closed;
  Network joiner(closed.Port(), LoopbackTransport());
  joiner.SetHostAddress("127.0.0.1");
  // The state is looked at before Join is called, because a Join in Error starts the recovery and
  // would hide that state. The comma expression yields false to keep polling.
  ASSERT_TRUE(Eventually([&] { return joiner.State() == kNetError || (joiner.Join(), false); }));
  EXPECT_EQ(joiner.Join(), 0);  // closes the peer and recovers
  EXPECT_TRUE(Eventually([&] { return joiner.State() == kNetReady; }));
  EXPECT_EQ(joiner.Reset(), 1);

  // This one gets no host address, so it fails while opening.
  Network empty(closed.Port(), LoopbackTransport());
  ASSERT_TRUE(Eventually([&] { return empty.State() == kNetError || (empty.Join(), false); }));
  EXPECT_EQ(empty.Peer().GetStateBeforeError(), kNetOpen);
  EXPECT_EQ(empty.Reset(), 0);  // only Host and Join recover from Error
}

TEST_F(NetSession, MessagesFlowBothWaysWithLoopbackWhereAsked) {
  ThreadedPair pair;
  std::vector<uint8_t> plan(100 * 1024, 0x33), chat = {'h', 'i', 0};
  // `true` leaves the sender out; the joiner's `false` below makes it receive its own line too.
  pair.host.Send(plan, true);
  EXPECT_EQ(Drain(*pair.joiner, 1), (std::vector<std::vector<uint8_t>>{plan}));
  pair.joiner->Send(chat, false);
  EXPECT_EQ(Drain(*pair.joiner, 1), (std::vector<std::vector<uint8_t>>{chat}));
  // The chat line is alone in the host's queue, so the host's own plan did not come back to it.
  EXPECT_EQ(Drain(pair.host, 1), (std::vector<std::vector<uint8_t>>{chat}));
  EXPECT_FALSE(pair.host.ReceiveNext());
}

TEST_F(NetSession, OldMessagesDoNotReachTheNextSession) {
  ThreadedPair pair;
  std::vector<uint8_t> stale = {'o', 'l', 'd'};
  pair.host.Send(stale, true);
  size_t size = 0;
  // PeekSize leaves the message in the queue, so it is still unread when the session is reset.
  ASSERT_TRUE(Eventually([&] { return pair.joiner->Peer().PeekSize(&size); }));
  ASSERT_TRUE(Eventually([&] { return pair.joiner->Reset() == 1; }));
  // The host has to see the old player go first; otherwise the count of 2 awaited next could still
  // include that player.
  ASSERT_TRUE(Eventually([&] { return pair.host.PlayerCount() == 1; }));
  ASSERT_TRUE(Eventually([&] { return pair.joiner->Join() == 1 && pair.host.PlayerCount() == 2; }));
  std::vector<uint8_t> fresh = {'n', 'e', 'w'};
  pair.host.Send(fresh, true);
  EXPECT_EQ(Drain(*pair.joiner, 1), (std::vector<std::vector<uint8_t>>{fresh}));
}

TEST_F(NetSession, ALostPeerLeavesOnePlayer) {
  Network host(0, LoopbackTransport());
  ASSERT_TRUE(Eventually([&] { return host.Host() == 1; }));
  {
    // Closing the socket at the end of this block is how the player gets lost; no farewell is
    // sent.
    RawPeer raw(host.Peer().ListeningPort());
    raw.SendHello(Network::kAppId);
    ASSERT_TRUE(Eventually([&] { return host.PlayerCount() == 2; }));
  }
  EXPECT_TRUE(Eventually([&] { return host.PlayerCount() == 1; }));
  EXPECT_EQ(host.State(), kNetSession);
  host.Send({1, 2}, true);  // nobody to send to: no failure
}

TEST_F(NetSession, SendOutsideASessionSendsNothing) {
  Network network(0, LoopbackTransport());
  // `false` asks for loopback, so a message that was really sent would turn up in this object's
  // own queue.
  network.Send({1}, false);
  EXPECT_FALSE(network.ReceiveNext());
  EXPECT_EQ(network.Peer().Connect("x"), 0);
}

TEST_F(NetSession, DestroyingMidConnectOrMidSessionEndsInOrder) {
  {
    // A listener that never answers keeps the joiner waiting in state 6.
    SilentListener silent;
    // Ten minutes is far beyond what Eventually waits, so the attempt is still pending when the
    // joiner is destroyed.
    plat::NetSettings patient;
    patient.connectTimeoutMs = 600000;
    auto joiner = std::make_unique<Network>(silent.Port(), plat::CreateTcpTransport(patient));
    joiner->SetHostAddress("127.0.0.1");
    ASSERT_TRUE(Eventually([&] {
      joiner->Join();
      return joiner->State() == kNetWaitLocal;
    }));
    joiner.reset();
  }
  ThreadedPair pair;
  pair.joiner.reset();
  EXPECT_TRUE(Eventually([&] { return pair.host.PlayerCount() == 1; }));
}

// A connection the transport drops reaches the log with its address and
// reason, rate-limited as dropped messages are.
TEST_F(NetSession, DroppedConnectionsAreLogged) {
  Network host(0, LoopbackTransport());
  ASSERT_TRUE(Eventually([&] { return host.Host() == 1; }));
  // Each connection sends a data frame before any hello and is dropped for it. Twenty drops exceed
  // the 16 that are logged.
  for (int i = 0; i < 20; ++i) {
    RawPeer raw(host.Peer().ListeningPort());
    raw.SendFrame(4, {1});
    EXPECT_TRUE(raw.WaitClosed());
  }
  // Events come in order: once the honest peer is in, every drop is told.
  RawPeer honest(host.Peer().ListeningPort());
  honest.SendHello(Network::kAppId);
  ASSERT_TRUE(Eventually([&] { return host.PlayerCount() == 2; }));
  const std::string log = engine_.Log();
  size_t lines = 0;
  for (size_t at = log.find("通信の接続を破棄(peer=127.0.0.1:"); at != std::string::npos;
       at = log.find("通信の接続を破棄(peer=127.0.0.1:", at + 1))
    ++lines;
  EXPECT_EQ(lines, 16u);
  // The last line written carries its ordinal, 16, along with the reason: a frame ahead of the
  // connection request.
  EXPECT_NE(log.find(": 接続要求の前のフレーム, 16件目)"), std::string::npos);
}

TEST_F(NetSession, AHostilePeerGetsNothingPastTheChecks) {
  Network host(0, LoopbackTransport());
  ASSERT_TRUE(Eventually([&] { return host.Host() == 1; }));
  RawPeer raw(host.Peer().ListeningPort());
  raw.SendHello(Network::kAppId);
  ASSERT_TRUE(Eventually([&] { return host.PlayerCount() == 2; }));

  // Random messages first, then forged ones, then one good message of each kind.
  uint32_t state = 2024;
  // A fixed seed gives the same messages on each run. The product wraps in 32 bits and the upper
  // 16 bits are used.
  auto next = [&] { return (state = state * 214013 + 2531011) >> 16; };
  for (int i = 0; i < 300; ++i) {
    std::vector<uint8_t> junk(next() % 80);
    for (auto& byte : junk) byte = static_cast<uint8_t>(next());
    // Even rounds alternate: i = 0 gives 1, i = 2 gives 2, i = 4 gives 1 again.
    if (junk.size() >= 8 && i % 2 == 0) junk[0] = static_cast<uint8_t>(1 + i % 4 / 2);  // a plausible kind
    raw.SendFrame(4, junk);
  }
  raw.SendFrame(4, NetMessage::SetupBytes(kSetupScenario, "x", 1));  // not for the host
  raw.SendFrame(4, NetMessage::SetupWords(kSetupStart, {7}));        // a start it never sent
  raw.SendFrame(4, NetMessage::GameChat(2, "hi"));
  raw.SendFrame(4, NetMessage::Game(kGamePlan, 2, 12345, "plan", 4));  // a seed from the joiner
  raw.SendFrame(4, NetMessage::SetupWords(kSetupReady, {0}));
  raw.SendFrame(4, NetMessage::GameChat(2, "bye"));

  std::vector<uint32_t> setups;
  std::vector<std::string> chats;
  int badPlans = 0;
  // The list lives outside the lambda and grows over several polls. The test for exactly 1 means
  // that a wrongly accepted extra message runs into the time-out.
  ASSERT_TRUE(Eventually([&] {
    SetupMessage setup;
    while (host.ReceiveSetup(SetupReceiver{true, false}, &setup)) setups.push_back(setup.type);
    return setups.size() == 1;
  }));
  EXPECT_EQ(setups, std::vector<uint32_t>{kSetupReady});
  // The set-up pass took every queued message; the game pass sees the rest anew.
  raw.SendFrame(4, NetMessage::GameChat(2, "hi"));
  raw.SendFrame(4, NetMessage::Game(kGamePlan, 2, 12345, "plan", 4));
  raw.SendFrame(4, NetMessage::GameChat(3, "forged god"));
  raw.SendFrame(4, NetMessage::GameChat(2, "bye"));
  ASSERT_TRUE(Eventually([&] {
    GameMessage game;
    // Ends at None. A refused plan is reported as BadPlan, while the chat line from god 3 is
    // skipped without a result.
    for (GameReceive got; (got = host.ReceiveGame(GameReceiver{1, 2, false}, &game)) != GameReceive::None;) {
      if (got == GameReceive::BadPlan)
        ++badPlans;
      else
        chats.push_back(game.chat);
    }
    return chats.size() == 2;
  }));
  EXPECT_EQ(chats, (std::vector<std::string>{"hi", "bye"}));
  EXPECT_EQ(badPlans, 1);
  // Hundreds of drops, but only the first few are logged in full.
  std::string log = engine_.Log();
  size_t lines = 0;
  for (size_t at = log.find("受信メッセージを破棄"); at != std::string::npos;
       at = log.find("受信メッセージを破棄", at + 1))
    ++lines;
  // The limit of 16 covers the whole session, with both passes counted together.
  EXPECT_EQ(lines, 16u);
  // Refused messages do not cost the sender its connection: the session goes on with both players.
  EXPECT_EQ(host.State(), kNetSession);
  EXPECT_EQ(host.PlayerCount(), 2u);
}
