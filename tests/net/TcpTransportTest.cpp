/*
 * Exercises the network frame reader on plain bytes, then the TCP transport over loopback. A frame
 * is a 4-byte little-endian length, a 4-byte type and a body, and the length counts the type but
 * not itself. Tests that need a joined session build a Pair; those that need a misbehaving or
 * silent remote write raw bytes through RawPeer. Events from the other side arrive in their own
 * time, so a test waits for a count in the sink before it reads the contents. Each sink is
 * declared before the transport that reports to it, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <numeric>
#include <string>

#include "platform/common/ByteOrder.h"
#include "platform/common/NetFrameReader.h"
#include "platform/common/NetTransport.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/RawPeer.h"

using plat::NetEventType;

namespace {

plat::NetSettings LoopbackSettings() {
  plat::NetSettings settings;
  settings.bindAddress = "127.0.0.1";
  return settings;
}

// The term i * 7 repeats every 256 bytes, so i >> 9 shifts each 512-byte block by one more: byte 0
// is seed and byte 512 is seed + 1. A block lost or swapped in transit therefore shows up in the
// comparison.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 9));
  return bytes;
}

// A host and a joined client on loopback, each with its own sink.
struct Pair {
  // The host must be listening before the client connects, because port 0 lets the system choose
  // and BoundPort tells the result. The checks are EXPECT, since gtest's ASSERT cannot be used in
  // a constructor.
  explicit Pair(const plat::NetSettings& settings = LoopbackSettings())
      : host(plat::CreateTcpTransport(settings)), client(plat::CreateTcpTransport(settings)) {
    EXPECT_EQ(host->Initialize(&hostSink), plat::kNetOk);
    EXPECT_EQ(host->Host(TestAppId(), 0, 1), plat::kNetOk);
    EXPECT_EQ(client->Initialize(&clientSink), plat::kNetOk);
    uint32_t handle = 0;
    EXPECT_EQ(client->Connect(TestAppId(), "127.0.0.1", host->BoundPort(), &handle), plat::kNetPending);
    EXPECT_TRUE(clientSink.WaitCount(NetEventType::ConnectComplete, 1));
    // The host's own player is the first and the joined client the second, so after this wait both
    // sides know both players.
    EXPECT_TRUE(hostSink.WaitCount(NetEventType::CreatePlayer, 2));
  }
  // Members are destroyed in reverse order, so both transports are gone before the sinks they
  // report to.
  RecordingSink hostSink, clientSink;
  std::unique_ptr<plat::NetTransport> host, client;
};

}  // namespace

TEST(NetFrameReader, SplitsFramesFedInAnyPieces) {
  std::vector<uint8_t> stream;
  std::vector<std::vector<uint8_t>> bodies = {{}, {9}, Pattern(70000, 3)};
  for (size_t i = 0; i < bodies.size(); ++i) plat::AppendNetFrame(stream, 10 + i, bodies[i].data(), bodies[i].size());
  // Pieces of 1 and 3 bytes cut through the 8-byte headers, 8 matches a header exactly, and the
  // last size hands over all three frames in one Feed. That is why Next is called until it returns
  // false after each Feed.
  for (size_t piece : {size_t{1}, size_t{3}, size_t{8}, size_t{4096}, stream.size()}) {
    plat::NetFrameReader reader(1 << 20);
    std::vector<plat::NetFrame> frames;
    for (size_t at = 0; at < stream.size(); at += piece) {
      ASSERT_TRUE(reader.Feed(stream.data() + at, std::min(piece, stream.size() - at)));
      plat::NetFrame frame;
      while (reader.Next(frame)) frames.push_back(std::move(frame));
    }
    ASSERT_EQ(frames.size(), bodies.size()) << "piece " << piece;
    for (size_t i = 0; i < bodies.size(); ++i) {
      EXPECT_EQ(frames[i].type, 10 + i);
      EXPECT_EQ(frames[i].body, bodies[i]);
    }
  }
}

// The length must cover at least the 4-byte type, so 0, 1 and 3 are refused. With a cap of 1024
// the first length too large is 1025, and 0xFFFFFFFF checks that the comparison does not overflow.
TEST(NetFrameReader, RefusesLengthsUnderTheTypeOrOverTheCap) {
  for (uint32_t length : {0u, 1u, 3u, 1025u, 0xFFFFFFFFu}) {
    plat::NetFrameReader reader(1024);
    uint8_t head[8] = {};
    plat::StoreLE32(head, length);
    EXPECT_FALSE(reader.Feed(head, sizeof head)) << length;
    EXPECT_TRUE(reader.Broken());
  }
  plat::NetFrameReader reader(1024);
  uint8_t head[8] = {};
  plat::StoreLE32(head, 1024);
  // Exactly the cap is accepted, even though only the header has come in so far.
  EXPECT_TRUE(reader.Feed(head, sizeof head));
}

TEST(TcpTransport, HostAnnouncesItsOwnPlayerBeforeReturning) {
  RecordingSink sink;
  auto host = plat::CreateTcpTransport(LoopbackSettings());
  ASSERT_EQ(host->Initialize(&sink), plat::kNetOk);
  EXPECT_EQ(host->Initialize(&sink), plat::kNetErrAlreadyInitialized);
  ASSERT_EQ(host->Host(TestAppId(), 0, 1), plat::kNetOk);
  // Read without waiting: the CreatePlayer event has to be in the sink by the time Host returns.
  auto events = sink.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, NetEventType::CreatePlayer);
  EXPECT_EQ(events[0].context, 1u);
  EXPECT_NE(events[0].player, 0u);
  EXPECT_NE(host->BoundPort(), 0);
  EXPECT_EQ(host->Close(), plat::kNetOk);
  // Close likewise delivers the DestroyPlayer before it returns, and a second Close finds nothing
  // initialized.
  events = sink.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].type, NetEventType::DestroyPlayer);
  EXPECT_EQ(events[1].player, events[0].player);
  EXPECT_EQ(host->Close(), plat::kNetErrNotInitialized);
}

TEST(TcpTransport, JoinGivesBothSidesTheSamePlayers) {
  Pair pair;
  auto client = pair.clientSink.Events();
  // The order matters to the joiner: its own player, then the host's, then ConnectComplete. When
  // the completion arrives, both players are already known.
  ASSERT_EQ(client.size(), 3u);
  EXPECT_EQ(client[2].type, NetEventType::ConnectComplete);
  EXPECT_EQ(client[2].result, plat::kNetOk);
  uint32_t clientId = client[2].player;
  uint32_t hostId = pair.hostSink.Events()[0].player;
  EXPECT_EQ(client[0].player, clientId);
  EXPECT_EQ(client[1].player, hostId);
  EXPECT_EQ(pair.hostSink.Events()[1].player, clientId);
  EXPECT_NE(clientId, hostId);

  uint32_t size = 0;
  // The size is asked for first with a null buffer, which fails but fills in size; the second call
  // then has room for the data.
  EXPECT_EQ(pair.client->GetPeerInfo(hostId, nullptr, &size), plat::kNetErrBufferTooSmall);
  EXPECT_EQ(size, plat::kNetPeerInfoSize);
  // Filled with 0xEE so that the size field at the front can only match if the call really wrote
  // it.
  std::vector<uint8_t> info(size, 0xEE);
  EXPECT_EQ(pair.client->GetPeerInfo(hostId, info.data(), &size), plat::kNetOk);
  EXPECT_EQ(plat::LoadLE32(info.data()), plat::kNetPeerInfoSize);
  EXPECT_EQ(pair.client->GetPeerInfo(77, info.data(), &size), plat::kNetErrInvalidPlayer);
}

TEST(TcpTransport, MessagesArriveIntactAndInOrderBothWays) {
  Pair pair;
  // The sizes run from an empty message over one byte and 64 KiB to 1 MiB. Both sides send all
  // four before either is waited for, so large messages cross on the same connection.
  std::vector<std::vector<uint8_t>> messages = {{}, {0x5A}, Pattern(64 * 1024, 1), Pattern(1 << 20, 2)};
  for (const auto& message : messages) {
    ASSERT_EQ(pair.host->SendTo(0, message.data(), message.size(), plat::kNetSendNoLoopback), plat::kNetOk);
    ASSERT_EQ(pair.client->SendTo(0, message.data(), message.size(), plat::kNetSendNoLoopback), plat::kNetOk);
  }
  ASSERT_TRUE(pair.clientSink.WaitCount(NetEventType::Receive, messages.size()));
  ASSERT_TRUE(pair.hostSink.WaitCount(NetEventType::Receive, messages.size()));
  EXPECT_EQ(pair.clientSink.Received(), messages);
  EXPECT_EQ(pair.hostSink.Received(), messages);
}

TEST(TcpTransport, LoopbackCopyOnlyWhenAsked) {
  Pair pair;
  std::vector<uint8_t> quiet = {1, 2, 3}, echoed = {4, 5};
  // Player 0 addresses everybody in the session, the sender included unless kNetSendNoLoopback is
  // given.
  ASSERT_EQ(pair.client->SendTo(0, quiet.data(), quiet.size(), plat::kNetSendNoLoopback), plat::kNetOk);
  ASSERT_EQ(pair.client->SendTo(0, echoed.data(), echoed.size(), 0), plat::kNetOk);
  ASSERT_TRUE(pair.hostSink.WaitCount(NetEventType::Receive, 2));
  ASSERT_TRUE(pair.clientSink.WaitCount(NetEventType::Receive, 1));
  // Messages keep their order, so a wrongly looped copy of quiet would stand ahead of echoed and
  // fail this comparison.
  EXPECT_EQ(pair.clientSink.Received(), std::vector<std::vector<uint8_t>>{echoed});
  for (const auto& event : pair.clientSink.Events()) {
    if (event.type == NetEventType::Receive) {
      // The looped copy names the client itself as sender; event 0 of its sink is the creation of
      // its own player.
      EXPECT_EQ(event.player, pair.clientSink.Events()[0].player);
    }
  }
}

TEST(TcpTransport, PeerLeavingIsAnnouncedOnEachSide) {
  {
    Pair pair;
    pair.client->Close();
    EXPECT_TRUE(pair.hostSink.WaitCount(NetEventType::DestroyPlayer, 1));
    // The client's own players end with its Close.
    EXPECT_EQ(pair.clientSink.Count(NetEventType::DestroyPlayer), 2u);
  }
  {
    Pair pair;
    ASSERT_EQ(pair.host->TerminateSession(), plat::kNetOk);
    // Counted without a wait, so the host's DestroyPlayer must come before TerminateSession
    // returns. The client learns of the end over the connection and is waited for.
    EXPECT_EQ(pair.hostSink.Count(NetEventType::DestroyPlayer), 1u);
    EXPECT_TRUE(pair.clientSink.WaitCount(NetEventType::TerminateSession, 1));
    EXPECT_EQ(pair.clientSink.Count(NetEventType::DestroyPlayer), 1u);
  }
}

TEST(TcpTransport, RefusesAThirdPlayerAndStrangers) {
  Pair pair;
  struct Case {
    const char* what;
    plat::NetAppId app;
  };
  plat::NetAppId stranger = TestAppId();
  // Changing only the last byte of the 16-byte id shows that the whole id is compared.
  stranger[15] ^= 0xFF;
  for (const Case& c : {Case{"third player", TestAppId()}, Case{"wrong app", stranger}}) {
    RecordingSink sink;
    auto extra = plat::CreateTcpTransport(LoopbackSettings());
    extra->Initialize(&sink);
    uint32_t handle = 0;
    // A refusal is not known yet when Connect returns, so the call reports pending and the
    // rejection follows in ConnectComplete, with no player ever announced.
    ASSERT_EQ(extra->Connect(c.app, "localhost", pair.host->BoundPort(), &handle), plat::kNetPending);
    ASSERT_TRUE(sink.WaitCount(NetEventType::ConnectComplete, 1)) << c.what;
    EXPECT_EQ(sink.Events().back().result, plat::kNetErrRejected) << c.what;
    EXPECT_EQ(sink.Count(NetEventType::CreatePlayer), 0u) << c.what;
  }
  // The hello carries version 0 where the host takes 1. The answer is a frame of type 3, the
  // refusal, where an admitted peer gets type 2.
  RawPeer oldVersion(pair.host->BoundPort());
  oldVersion.SendHello(TestAppId(), 0);
  uint32_t type = 0;
  std::vector<uint8_t> body;
  ASSERT_TRUE(oldVersion.ReadFrame(type, body));
  EXPECT_EQ(type, 3u);
  EXPECT_EQ(pair.hostSink.Count(NetEventType::CreatePlayer), 2u);
}

TEST(TcpTransport, ConnectFailuresComeAsFailedCompletion) {
  {
    RecordingSink sink;
    auto client = plat::CreateTcpTransport(LoopbackSettings());
    client->Initialize(&sink);
    uint32_t handle = 0;
    // This failure comes straight from the call, unlike the cases below, which are pending first
    // and fail in the completion.
    EXPECT_EQ(client->Connect(TestAppId(), "", 2345, &handle), plat::kNetErrHostNotFound);
  }
  // A name with a label longer than 63 bytes, which the resolver refuses
  // without asking a name server, so the test needs none.
  const std::string unresolvable = std::string(64, 'x') + ".invalid";
  const struct {
    std::string host;
    int32_t result;
  } cases[] = {{"127.0.0.1", plat::kNetErrConnectFailed}, {unresolvable, plat::kNetErrHostNotFound}};
  for (const auto& [host, result] : cases) {
    RecordingSink sink;
    // Supplies a port on which nobody listens, so the numeric address resolves but the connection
    // is refused.
    ClosedPort closed;
    auto client = plat::CreateTcpTransport(LoopbackSettings());
    client->Initialize(&sink);
    uint32_t handle = 0;
    ASSERT_EQ(client->Connect(TestAppId(), host, closed.Port(), &handle), plat::kNetPending) << host;
    ASSERT_TRUE(sink.WaitCount(NetEventType::ConnectComplete, 1)) << host;
    EXPECT_EQ(sink.Events().back().result, result) << host;
    EXPECT_EQ(sink.Events().back().player, 0u) << host;
    EXPECT_EQ(client->Close(), plat::kNetOk);
    // A failed connect created no player, so Close has none to end.
    EXPECT_EQ(sink.Count(NetEventType::DestroyPlayer), 0u) << host;
  }
}

std::vector<uint8_t> Frame(uint32_t type, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> bytes;
  plat::AppendNetFrame(bytes, type, body.data(), body.size());
  return bytes;
}

// The body is a 4-byte mark, the version and the 16-byte id, 24 bytes in all. With the type the
// frame's length is 28, which is the 28 in the partial hellos further down.
std::vector<uint8_t> Hello(const plat::NetAppId& app, uint32_t version) {
  std::vector<uint8_t> body = {'T', 'R', 'V', 'N', 0, 0, 0, 0};
  plat::StoreLE32(body.data() + 4, version);
  body.insert(body.end(), app.begin(), app.end());
  return Frame(1, body);
}

// Whatever a stranger sends before it is admitted drops its connection
// alone, and the sink hears why.
TEST(TcpTransport, HostileHandshakesDropOnlyTheirConnectionAndAreReported) {
  plat::NetSettings settings = LoopbackSettings();
  // Short enough that the two timeout cases end quickly, yet longer than the 100 ms gap between
  // trickled bytes.
  settings.helloTimeoutMs = 300;
  Pair pair(settings);
  std::vector<uint8_t> huge(8, 0);
  plat::StoreLE32(huge.data(), 0x80000000u);
  std::vector<uint8_t> noise(4096);
  uint32_t state = 12345;
  // The fixed starting state gives the same garbage on every run, so a failure can be repeated.
  for (auto& byte : noise) byte = static_cast<uint8_t>((state = state * 214013 + 2531011) >> 16);
  plat::NetAppId stranger = TestAppId();
  stranger[15] ^= 0xFF;
  using R = plat::NetDropReason;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    R reason;
    // The 32 bytes of a full hello would take 3.2 s at this pace against a limit of 300 ms. As no
    // single gap exceeds the limit, the time must run for the hello as a whole and not restart
    // with each byte.
    bool trickle = false;  // a byte every 100 ms
  } cases[] = {
      {"length 2^31", huge, R::BrokenFrame},
      {"length 0", {0, 0, 0, 0, 1, 0, 0, 0}, R::BrokenFrame},
      {"garbage", noise, R::BrokenFrame},
      {"data before the hello", Frame(4, {7}), R::FrameBeforeHello},
      {"wrong version", Hello(TestAppId(), 2), R::WrongVersion},
      {"wrong application", Hello(stranger, 1), R::WrongApp},
      {"a second peer", Hello(TestAppId(), 1), R::SecondPeer},
      {"part of a hello", {28, 0, 0}, R::HelloTimeout},
      {"a hello a byte at a time", Hello(TestAppId(), 1), R::HelloTimeout, true},
  };
  size_t drops = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawPeer raw(pair.host->BoundPort());
    ASSERT_TRUE(raw.Connected());
    if (c.trickle)
      for (size_t i = 0; i < c.bytes.size() && raw.SendBytes({c.bytes[i]}); ++i) ::usleep(100000);
    else
      raw.SendBytes(c.bytes);
    EXPECT_TRUE(raw.WaitClosed());
    // Connections are made one after another, so the n-th case waits for the n-th drop and the
    // last reason belongs to it.
    ASSERT_TRUE(pair.hostSink.WaitCount(NetEventType::Dropped, ++drops));
    EXPECT_EQ(pair.hostSink.Drops().back(), c.reason);
  }
  // The admitted peer still talks to the host.
  std::vector<uint8_t> hello = {7};
  pair.client->SendTo(0, hello.data(), hello.size(), plat::kNetSendNoLoopback);
  EXPECT_TRUE(pair.hostSink.WaitCount(NetEventType::Receive, 1));
  EXPECT_EQ(pair.hostSink.Count(NetEventType::DestroyPlayer), 0u);
}

// Connections that stall in their hello hold the pending slots, but a new
// one displaces the oldest, so an honest peer gets in long before the
// stalled ones time out.
TEST(TcpTransport, StalledHandshakesDoNotKeepAnHonestPeerOut) {
  plat::NetSettings settings = LoopbackSettings();
  // Ten minutes, so a timeout cannot be what frees a slot during the test.
  settings.helloTimeoutMs = 600000;
  RecordingSink hostSink, clientSink;
  auto host = plat::CreateTcpTransport(settings);
  host->Initialize(&hostSink);
  host->Host(TestAppId(), 0, 1);
  RawPeer first(host->BoundPort()), second(host->BoundPort());
  for (RawPeer* stalled : {&first, &second}) stalled->SendBytes({28, 0, 0});
  auto client = plat::CreateTcpTransport(settings);
  client->Initialize(&clientSink);
  uint32_t handle = 0;
  ASSERT_EQ(client->Connect(TestAppId(), "127.0.0.1", host->BoundPort(), &handle), plat::kNetPending);
  ASSERT_TRUE(clientSink.WaitCount(NetEventType::ConnectComplete, 1));
  EXPECT_EQ(clientSink.Events().back().result, plat::kNetOk);
  EXPECT_TRUE(hostSink.WaitCount(NetEventType::CreatePlayer, 2));
  EXPECT_TRUE(first.WaitClosed());
  // Exactly one drop: the oldest stalled connection gave way, and the second was left alone.
  EXPECT_EQ(hostSink.Drops(), std::vector<plat::NetDropReason>{plat::NetDropReason::Displaced});
}

TEST(TcpTransport, AnAdmittedPeerBreakingTheFramingIsDropped) {
  RecordingSink sink;
  auto host = plat::CreateTcpTransport(LoopbackSettings());
  host->Initialize(&sink);
  host->Host(TestAppId(), 0, 1);
  RawPeer raw(host->BoundPort());
  raw.SendHello(TestAppId());
  uint32_t type = 0;
  std::vector<uint8_t> body;
  ASSERT_TRUE(raw.ReadFrame(type, body));
  EXPECT_EQ(type, 2u);
  ASSERT_TRUE(sink.WaitCount(NetEventType::CreatePlayer, 2));
  std::vector<uint8_t> oversized(8, 0);
  // The length includes the type, so this announces a body of 64 MiB and one byte. Only the header
  // is sent; the body never follows.
  plat::StoreLE32(oversized.data(), (64u << 20) + 5);
  raw.SendBytes(oversized);
  EXPECT_TRUE(sink.WaitCount(NetEventType::DestroyPlayer, 1));
  EXPECT_TRUE(raw.WaitClosed());
}

TEST(TcpTransport, AFloodIsHeldBackWhileBuffersAreOut) {
  plat::NetSettings settings = LoopbackSettings();
  settings.maxHeldBytes = 1 << 20;
  RecordingSink sink;
  // The sink keeps the buffers it receives instead of returning them, so the held bytes can only
  // grow.
  sink.hold = true;
  auto host = plat::CreateTcpTransport(settings);
  host->Initialize(&sink);
  host->Host(TestAppId(), 0, 1);
  RawPeer raw(host->BoundPort());
  raw.SendHello(TestAppId());
  ASSERT_TRUE(sink.WaitCount(NetEventType::CreatePlayer, 2));

  std::vector<uint8_t> flood;
  std::vector<uint8_t> body(1000, 0x42);
  // Each frame takes 1008 bytes, so the flood is 33,030,144 bytes, far over the 1 MiB that may be
  // held.
  for (int i = 0; i < 32 * 1024; ++i) plat::AppendNetFrame(flood, 4, body.data(), body.size());
  size_t sent = 0;
  // Push until the host stops taking bytes; it must stop well short of 32 MB.
  for (int idle = 0; sent < flood.size() && idle < 200;) {
    size_t now = raw.SendSome(flood.data() + sent, flood.size() - sent);
    sent += now;
    // Any progress resets the count, so the loop gives up only after 200 empty tries in a row,
    // about one second.
    idle = now == 0 ? idle + 1 : 0;
    if (now == 0) ::usleep(5000);
  }
  size_t heldBytes = 0;
  for (const auto& message : sink.Received()) heldBytes += message.size();
  // The bound is looser than the 1 MiB limit, and bytes that were sent but not delivered are not
  // counted here.
  EXPECT_LT(heldBytes, size_t{4} << 20);
  EXPECT_LT(sent, flood.size());
  for (uint32_t buffer : sink.TakeHeld()) EXPECT_EQ(host->ReturnBuffer(buffer), plat::kNetOk);
  EXPECT_EQ(host->ReturnBuffer(0xFFFFFF), plat::kNetErrInvalidHandle);
  host->Close();
}

// The raw connection stays open throughout, so silence past peerTimeoutMs has to be what ends the
// player, not a closed socket.
TEST(TcpTransport, APeerThatFallsSilentIsDropped) {
  plat::NetSettings settings = LoopbackSettings();
  settings.peerTimeoutMs = 300;
  RecordingSink sink;
  auto host = plat::CreateTcpTransport(settings);
  host->Initialize(&sink);
  host->Host(TestAppId(), 0, 1);
  RawPeer raw(host->BoundPort());  // admitted, then never says another word
  raw.SendHello(TestAppId());
  ASSERT_TRUE(sink.WaitCount(NetEventType::CreatePlayer, 2));
  EXPECT_TRUE(sink.WaitCount(NetEventType::DestroyPlayer, 1));
  EXPECT_TRUE(raw.WaitClosed());
}
