/*
 * Carries game messages for tests without a network object: Send records a message, queues it in
 * `incoming` unless loopback is off, and hands it to Forward, while ReceiveGame pumps and then
 * decodes from that queue. SocketLink overrides both hooks to use a descriptor it owns; out_ keeps
 * bytes not yet sent and in_ bytes not yet cut into frames.
 */
#include "tests/support/TestLink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/common/ByteOrder.h"
#include "platform/common/Clock.h"

namespace {

constexpr size_t kMaxFrame = 64u << 20;

}  // namespace

void TestLink::Send(const std::vector<uint8_t>& message, bool noLoopback) {
  sent.push_back(message);
  if (!noLoopback) incoming.push_back(message);
  Forward(message);
}

GameReceive TestLink::ReceiveGame(const GameReceiver& receiver, GameMessage* out) {
  Pump();
  while (!incoming.empty()) {
    const std::vector<uint8_t> message = std::move(incoming.front());
    incoming.pop_front();
    if (NetMessage::KindOf(message.data(), message.size()) != kNetMsgGame) continue;
    if (NetMessage::ReadGame(message.data(), message.size(), receiver, out) == NetMsgError::None)
      return GameReceive::Message;
    // Messages that fail to decode are dropped and the next one is tried, but a plan, told by the
    // value at offset 8, is reported. The length check keeps that read inside the message.
    if (message.size() >= 12 && plat::LoadLE32(message.data() + 8) == kGamePlan) return GameReceive::BadPlan;
  }
  return GameReceive::None;
}

SocketLink::SocketLink(int fd) : fd_(fd) { fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK); }

SocketLink::~SocketLink() { close(fd_); }

size_t SocketLink::PlayerCount() {
  Pump();
  return closed_ ? 1 : 2;
}

void SocketLink::Forward(const std::vector<uint8_t>& message) {
  uint8_t head[4];
  plat::StoreLE32(head, static_cast<uint32_t>(message.size()));
  out_.append(reinterpret_cast<const char*>(head), 4);
  out_.append(message.begin(), message.end());
  Flush();
}

void SocketLink::Flush() {
  while (!out_.empty() && !closed_) {
    const ssize_t n = send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
    if (n > 0) {
      // send may take only part of the buffer; the rest stays in front for the next round.
      out_.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    } else if (n < 0 && errno != EINTR) {
      closed_ = true;
    }
  }
}

void SocketLink::Pump() {
  Flush();
  char buffer[65536];
  for (;;) {
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      in_.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) closed_ = true;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  while (in_.size() >= 4) {
    const uint32_t size = plat::LoadLE32(reinterpret_cast<const uint8_t*>(in_.data()));
    if (size > kMaxFrame) {
      closed_ = true;
      return;
    }
    // A 3-byte message needs 7 bytes here; an incomplete frame waits for a later Pump.
    if (in_.size() < 4 + size) return;
    if (size == 0)
      peerFinished_ = true;
    else
      incoming.emplace_back(in_.begin() + 4, in_.begin() + 4 + size);
    in_.erase(0, 4 + size);
  }
}

void SocketLink::Wait(int ms) {
  // POLLOUT is asked for only with output pending, as an idle socket is nearly always writable and
  // poll would return at once.
  pollfd p{fd_, static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT)), 0};
  poll(&p, 1, ms);
}

bool SocketLink::Finish(int timeoutMs) {
  Forward({});
  const uint32_t start = plat::MsClock();
  while (plat::MsClock() - start < static_cast<uint32_t>(timeoutMs)) {
    Pump();
    // Tested before closed_, so a peer that sent its finished frame and then hung up still counts
    // as success.
    if (peerFinished_ && out_.empty()) return true;
    if (closed_) return false;
    Wait(50);
  }
  return false;
}
