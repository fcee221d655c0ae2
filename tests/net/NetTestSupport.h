#pragma once
// Helpers shared by the network tests: polling with generous deadlines and a
// transport event sink that records what arrived.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/common/NetTransport.h"

// Polls the condition until it holds or 30 s have passed.
bool Eventually(const std::function<bool()>& condition);

// The app identifier the tests speak with.
plat::NetAppId TestAppId();

// A TCP socket bound to an ephemeral loopback port; the port goes to `port`.
int BindLoopbackSocket(uint16_t& port);

// A loopback port held bound, but not listening, for the object's lifetime:
// connections to it are refused, and no other socket can take it meanwhile.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  uint16_t Port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

struct RecordedEvent {
  plat::NetEventType type;
  int32_t result;
  uint32_t player;
  uintptr_t context;
  std::vector<uint8_t> data;
  plat::NetDropReason dropReason;
};

class RecordingSink : public plat::NetEventSink {
 public:
  int32_t OnNetEvent(const plat::NetEvent& event) override;
  std::vector<RecordedEvent> Events() const;
  size_t Count(plat::NetEventType type) const;
  std::vector<std::vector<uint8_t>> Received() const;
  // The reasons of the Dropped events, in order.
  std::vector<plat::NetDropReason> Drops() const;
  bool WaitCount(plat::NetEventType type, size_t count) const;
  // Held buffers are not returned until ReturnAll (for flow-control tests).
  bool hold = false;
  std::vector<uint32_t> TakeHeld();

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedEvent> events_;
  std::vector<uint32_t> held_;
};
