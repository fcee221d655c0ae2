#pragma once
// The peer session transport the engine's network session runs on: one host
// and at most one joining peer, players announced as events, framed messages.
// Events are delivered to the sink from the transport's own thread (or, for
// the local player, inside Host and Close), never while its lock is held.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

// Results: 0 success, positive "still running", negative failures.
enum NetResult : int32_t {
  kNetOk = 0,
  kNetPending = 1,
  kNetErrFailed = -0x7FEA0001,
  kNetErrBufferTooSmall = -0x7FEA0002,
  kNetErrInvalidHandle = -0x7FEA0003,
  kNetErrInvalidPlayer = -0x7FEA0004,
  kNetErrAlreadyInitialized = -0x7FEA0005,
  kNetErrNotInitialized = -0x7FEA0006,
  kNetErrBusy = -0x7FEA0007,
  kNetErrBind = -0x7FEA0008,
  kNetErrHostNotFound = -0x7FEA0009,
  kNetErrConnectFailed = -0x7FEA000A,
  kNetErrTimeout = -0x7FEA000B,
  kNetErrRejected = -0x7FEA000C,
  kNetErrTooLarge = -0x7FEA000D,
  kNetErrNotConnected = -0x7FEA000E,
};

enum class NetEventType {
  ConnectComplete,   // result, player = the local player's ID (0 on failure)
  CreatePlayer,      // player, context (non-zero only for the host's own player)
  DestroyPlayer,     // player
  Receive,           // player = sender, data/size, buffer = handle to return
  TerminateSession,  // the session ended under us (peer gone or terminated)
  Dropped,           // a connection or frame from outside was dropped: dropReason, peer
};

// Why the transport dropped a connection (or, for UnknownFrame, a frame).
enum class NetDropReason {
  HelloTimeout,      // no whole hello within the hello time
  Displaced,         // the oldest pending connection, closed for a newer one
  BrokenFrame,       // a length under the type or over the cap
  FrameBeforeHello,  // something other than a hello came first
  WrongApp,          // the hello names another application
  WrongVersion,      // the hello speaks another protocol version
  SecondPeer,        // a hello while a peer is already admitted
  UnknownFrame,      // a frame of no known type from the peer, ignored
  PeerSilent,        // the admitted peer fell silent
};

struct NetEvent {
  NetEventType type;
  int32_t result = kNetOk;
  uint32_t player = 0;
  uintptr_t context = 0;
  const uint8_t* data = nullptr;
  size_t size = 0;
  uint32_t buffer = 0;
  NetDropReason dropReason = NetDropReason::HelloTimeout;
  std::string peer = {};  // the address a dropped connection came from
};

class NetEventSink {
 public:
  virtual ~NetEventSink() = default;
  // For Receive, answering kNetPending keeps the buffer until ReturnBuffer;
  // any other answer frees it at once.
  virtual int32_t OnNetEvent(const NetEvent& event) = 0;
};

using NetAppId = std::array<uint8_t, 16>;

// Send flags.
enum : uint32_t { kNetSendNoLoopback = 1 };

// The size of the player information block GetPeerInfo hands out.
constexpr uint32_t kNetPeerInfoSize = 24;

struct NetSettings {
  std::string bindAddress = "0.0.0.0";  // where a host listens
  int connectTimeoutMs = 10000;         // TCP connect plus the hello/welcome
  int helloTimeoutMs = 2000;            // an incoming connection's whole hello
  int keepAliveMs = 1000;               // idle time before a keep-alive frame
  int peerTimeoutMs = 30000;            // silence after which a peer is gone
  size_t maxFrame = 64u << 20;          // largest frame accepted or sent
  size_t maxHeldBytes = 160u << 20;     // received bytes not yet returned
};

class NetTransport {
 public:
  virtual ~NetTransport() = default;
  virtual int32_t Initialize(NetEventSink* sink) = 0;
  // Listens on the port (0: any free one, see BoundPort) and announces the
  // host's own player with the given context before returning.
  virtual int32_t Host(const NetAppId& app, uint16_t port, uintptr_t playerContext) = 0;
  // Starts connecting; the outcome comes as ConnectComplete.
  virtual int32_t Connect(const NetAppId& app, const std::string& host, uint16_t port, uint32_t* handle) = 0;
  virtual int32_t Cancel(uint32_t handle) = 0;
  virtual int32_t TerminateSession() = 0;
  // Player 0 sends to every player; the data is copied before returning.
  virtual int32_t SendTo(uint32_t player, const void* data, size_t size, uint32_t flags) = 0;
  virtual int32_t ReturnBuffer(uint32_t buffer) = 0;
  // Call with size < kNetPeerInfoSize first to learn the size needed.
  virtual int32_t GetPeerInfo(uint32_t player, void* info, uint32_t* size) = 0;
  // Ends everything, waits for the transport's thread and announces the end
  // of every player still known, the local one included.
  virtual int32_t Close() = 0;
  virtual uint16_t BoundPort() const = 0;
};

std::unique_ptr<NetTransport> CreateTcpTransport(const NetSettings& settings = {});

}  // namespace plat
