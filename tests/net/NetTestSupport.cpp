/*
 * Provides the polling, loopback sockets and event recorder that the network tests share. The
 * recorder is filled from OnNetEvent while a test polls its counts, so one mutex guards its lists
 * and the readers return copies.
 */
#include "tests/net/NetTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <utility>

namespace {

// The monotonic clock keeps deadlines right when the system time is changed.
int64_t NowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

bool Eventually(const std::function<bool()>& condition) {
  int64_t deadline = NowMs() + 90000;  // name look-ups can be slow where the resolver is unreachable
  // The condition is tried before the time is checked, so it runs at least once. It is repeated
  // every 2 ms and must bear being called again.
  while (!condition()) {
    if (NowMs() > deadline) return false;
    ::usleep(2000);
  }
  return true;
}

plat::NetAppId TestAppId() {
  return {0x54, 0x61, 0x72, 0x76, 0x6f, 0x20, 0x74, 0x65, 0x73, 0x74, 0x20, 0x61, 0x70, 0x70, 0x00, 0x01};
}

int BindLoopbackSocket(uint16_t& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in `addr` is still zero, so bind picks a free one and getsockname writes it back. The
  // caller owns the descriptor.
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

ClosedPort::ClosedPort() { fd_ = BindLoopbackSocket(port_); }

ClosedPort::~ClosedPort() { ::close(fd_); }

int32_t RecordingSink::OnNetEvent(const plat::NetEvent& event) {
  std::lock_guard lock(mutex_);
  RecordedEvent copy{event.type, event.result, event.player, event.context, {}, event.dropReason};
  if (event.type == plat::NetEventType::Receive) {
    // The bytes are copied so that the record does not depend on the event's buffer.
    copy.data.assign(event.data, event.data + event.size);
    if (hold) held_.push_back(event.buffer);
  }
  events_.push_back(std::move(copy));
  // Pending goes back for just those buffers whose handle was put in `held_`.
  return event.type == plat::NetEventType::Receive && hold ? plat::kNetPending : plat::kNetOk;
}

std::vector<RecordedEvent> RecordingSink::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<plat::NetDropReason> RecordingSink::Drops() const {
  std::lock_guard lock(mutex_);
  std::vector<plat::NetDropReason> reasons;
  for (const auto& event : events_)
    if (event.type == plat::NetEventType::Dropped) reasons.push_back(event.dropReason);
  return reasons;
}

size_t RecordingSink::Count(plat::NetEventType type) const {
  std::lock_guard lock(mutex_);
  size_t count = 0;
  for (const auto& event : events_) count += event.type == type;
  return count;
}

std::vector<std::vector<uint8_t>> RecordingSink::Received() const {
  std::lock_guard lock(mutex_);
  std::vector<std::vector<uint8_t>> out;
  for (const auto& event : events_)
    if (event.type == plat::NetEventType::Receive) out.push_back(event.data);
  return out;
}

bool RecordingSink::WaitCount(plat::NetEventType type, size_t count) const {
  // Takes no lock itself: Count locks the mutex on each poll, and it is not recursive.
  return Eventually([&] { return Count(type) >= count; });
}

std::vector<uint32_t> RecordingSink::TakeHeld() {
  std::lock_guard lock(mutex_);
  // Leaves the list empty, so a handle is given out once.
  return std::exchange(held_, {});
}
