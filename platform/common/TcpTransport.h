#pragma once
// The peer session over POSIX TCP sockets. One I/O thread per transport
// waits in poll() on the listening socket, the peer's socket and a wake-up
// descriptor; the host admits exactly one peer whose hello carries the
// right application identifier and protocol version. A connection must
// send its whole hello within the hello time; when the pending slots are
// full, the newest connection displaces the oldest. Every connection and
// frame dropped is reported to the sink.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/NetFrameReader.h"
#include "platform/common/NetTransport.h"

namespace plat {

class TcpTransport final : public NetTransport {
 public:
  explicit TcpTransport(const NetSettings& settings);
  ~TcpTransport() override;
  TcpTransport(const TcpTransport&) = delete;
  TcpTransport& operator=(const TcpTransport&) = delete;

  int32_t Initialize(NetEventSink* sink) override;
  int32_t Host(const NetAppId& app, uint16_t port, uintptr_t playerContext) override;
  int32_t Connect(const NetAppId& app, const std::string& host, uint16_t port, uint32_t* handle) override;
  int32_t Cancel(uint32_t handle) override;
  int32_t TerminateSession() override;
  int32_t SendTo(uint32_t player, const void* data, size_t size, uint32_t flags) override;
  int32_t ReturnBuffer(uint32_t buffer) override;
  int32_t GetPeerInfo(uint32_t player, void* info, uint32_t* size) override;
  int32_t Close() override;
  uint16_t BoundPort() const override { return boundPort_.load(); }

 private:
  enum class Phase { Connecting, AwaitHello, AwaitWelcome, Open, Draining };
  struct Conn {
    explicit Conn(size_t maxFrame) : in(maxFrame) {}
    int fd = -1;
    Phase phase = Phase::AwaitHello;
    uint32_t player = 0;
    std::vector<uint8_t> out;
    size_t outPos = 0;
    NetFrameReader in;
    std::string peer;  // the address of the other end
    int64_t deadline = 0;
    int64_t lastRecv = 0;
    int64_t lastSend = 0;
  };
  using Events = std::vector<NetEvent>;

  void IoLoop();
  void StartClient(Events& events);
  void PollOnce(Events& events);
  void AcceptNew(int64_t now, Events& events);
  void ServiceConn(Conn& conn, short revents, int64_t now, Events& events);
  void FinishConnect(Conn& conn, Events& events);
  bool ReadFrom(Conn& conn, int64_t now, Events& events);
  bool WriteTo(Conn& conn, int64_t now);
  void HandleFrame(Conn& conn, NetFrame& frame, Events& events);
  void HandleHello(Conn& conn, const NetFrame& frame, Events& events);
  void HandleWelcome(Conn& conn, const NetFrame& frame, Events& events);
  void CheckTimers(int64_t now, Events& events);
  void DropConn(Conn& conn, int32_t reason, Events& events);
  void FailConnect(int32_t reason, Events& events);
  void SendFrame(Conn& conn, uint32_t type, const void* body, size_t size);
  // Tells the sink that a connection or frame from outside was dropped.
  void ReportDrop(const Conn& conn, NetDropReason reason, Events& events);
  // Reports and closes a connection that was never admitted.
  void DropStranger(Conn& conn, NetDropReason reason, Events& events);
  // Answers a hello that cannot be admitted, reports it and lets the
  // connection drain.
  void Reject(Conn& conn, uint32_t reason, NetDropReason why, Events& events);
  void QueueReceive(uint32_t sender, std::vector<uint8_t>&& data, Events& events);
  void RemoveClosedConns();
  void Deliver(Events& events);
  void Wake();
  Conn* PeerConn();
  int32_t StartThread();

  NetSettings settings_;
  mutable std::mutex mutex_;
  NetEventSink* sink_ = nullptr;
  bool initialized_ = false;
  bool started_ = false;
  bool hosting_ = false;
  bool connectPending_ = false;
  uint32_t connectHandle_ = 0;
  uint32_t nextHandle_ = 1;
  std::string connectHost_;
  uint16_t connectPort_ = 0;
  NetAppId app_{};
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::atomic<uint16_t> boundPort_{0};
  std::atomic<bool> stop_{false};
  std::thread io_;
  std::vector<std::unique_ptr<Conn>> conns_;
  std::deque<std::vector<uint8_t>> loopback_;
  std::map<uint32_t, std::vector<uint8_t>> held_;
  size_t heldBytes_ = 0;
  uint32_t nextBuffer_ = 1;
  uint32_t localId_ = 0;
  uint32_t remoteId_ = 0;
};

}  // namespace plat
