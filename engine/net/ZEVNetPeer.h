#pragma once
// The session on the platform's peer transport: hosting or connecting in
// state 5, leaving in state 9, the transport's events turned into players,
// the local player and queued messages, and the connections and frames it
// dropped into the log.
#include <memory>

#include "engine/core/ZEVDropCount.h"
#include "engine/net/ZEVNet.h"
#include "platform/common/NetTransport.h"

class ZEVNetPeer : public ZEVNet, private plat::NetEventSink {
 public:
  ZEVNetPeer(const plat::NetAppId& app, uint16_t port = kNetDefaultPort,
             std::unique_ptr<plat::NetTransport> transport = nullptr);
  ~ZEVNetPeer() override;

  int32_t GetPeerInfo(uint32_t player, void* info, uint32_t* size) override;
  int32_t ReturnBuffer(uint32_t buffer) override;
  int32_t SendTo(uint32_t player, const void* data, size_t size, uint32_t sendOptions) override;
  int32_t Close(uint32_t flags) override;
  // The port a host actually listens on (the asked one, or the free one
  // found for port 0); 0 when not hosting.
  uint16_t ListeningPort() const { return transport_->BoundPort(); }

 protected:
  int32_t MessageHandler(const plat::NetEvent& event) override;
  void OnCreated() override;
  void OnInit1() override;
  void OnInit2() override;
  void OnInit3() override;
  void OnReady() override;
  void OnOpen() override;
  void OnWaitLocal() override;
  void OnConnected() override;
  void OnSession() override;
  void OnDisconnect() override;
  void OnWaitGone() override;
  void OnClosed() override;
  void OnError() override;
  void OnRecover() override;

 private:
  int32_t OnNetEvent(const plat::NetEvent& event) override { return MessageHandler(event); }
  // Logs a failed step and turns the state to Error; true when it failed.
  bool Failed(int32_t result, const char* what);
  // Forgets the stored Connect handle; the handle while Connect was pending.
  uint32_t TakeConnectHandle();
  // A connection or frame the transport dropped, in the log (rate-limited).
  void LogDropped(const plat::NetEvent& event);

  plat::NetAppId app_;
  std::unique_ptr<plat::NetTransport> transport_;
  std::mutex handleMutex_;
  uint32_t connectHandle_ = 0;
  bool connectPending_ = false;
  ZEVDropCount dropped_;
};
