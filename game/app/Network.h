#pragma once
// The game's one network object: it owns the engine's peer session and
// drives its state machine a step at a time from the frame loop (host, join,
// reset to idle, send), keeps the address the joining player typed and the
// last message received.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVDropCount.h"
#include "engine/net/ZEVNetPeer.h"
#include "game/app/NetMessage.h"

// What ReceiveGame found.
enum class GameReceive { None, Message, BadPlan };

class Network : public ZEVBase {
 public:
  // The one object, built on first use. Its port is 2345 unless the
  // environment sets TARVO_NET_PORT (tests run several sessions at once).
  static Network& GetInstance();

  explicit Network(uint16_t port = kNetDefaultPort, std::unique_ptr<plat::NetTransport> transport = nullptr);
  ~Network() override;

  // 1 once the session runs (state 8); each call moves the session on.
  int32_t Host();
  int32_t Join();
  // 1 once the session is idle and ready (state 4).
  int32_t Reset();
  // Sends to every player while the session runs; otherwise nothing.
  void Send(const void* data, size_t size, bool noLoopback);
  void Send(const std::vector<uint8_t>& message, bool noLoopback) { Send(message.data(), message.size(), noLoopback); }
  // Replaces the receive buffer by the oldest queued message; false when none.
  bool ReceiveNext();
  const std::vector<uint8_t>& Received() const { return received_; }
  // Takes queued messages until a set-up message passes every check; game
  // messages are dropped, and so are malformed ones, with a log line saying
  // why. False when the queue is empty.
  bool ReceiveSetup(const SetupReceiver& receiver, SetupMessage* out);
  // The same for game messages. A plan that fails its checks is reported
  // as BadPlan: the turn cannot go on without the peer's plan.
  GameReceive ReceiveGame(const GameReceiver& receiver, GameMessage* out);

  void SetHostAddress(const std::string& address) { hostAddress_ = address; }
  NetState State() const { return peer_->GetState(); }
  size_t PlayerCount() const { return peer_->GetPlayerCount(); }
  ZEVNetPeer& Peer() { return *peer_; }

  // The game's fixed application identifier, checked in the peers' hello.
  static const plat::NetAppId kAppId;

 private:
  // The steps Host and Join share; the join differs only in state 4.
  int32_t Drive(bool host);
  void LogDropped(uint32_t kind, NetMsgError error);

  std::unique_ptr<ZEVNetPeer> peer_;
  std::string hostAddress_;
  std::vector<uint8_t> received_;
  ZEVDropCount dropped_;
};
