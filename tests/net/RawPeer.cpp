/*
 * Implements a blocking TCP client that writes frames or arbitrary bytes to a loopback port and
 * reads the replies. Sending and receiving work on the raw socket, and frames are built on top of
 * them, so a test can break the protocol at either level.
 */
#include "tests/net/RawPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/common/ByteOrder.h"
#include "platform/common/NetFrameReader.h"
#include "tests/net/NetTestSupport.h"

namespace {
// Applies to each wait for data, not to a whole read.
constexpr int kDeadlineMs = 30000;
}

RawPeer::RawPeer(uint16_t port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd_);
    // A failed connection leaves -1, which Connected reports and the destructor skips.
    fd_ = -1;
  }
}

RawPeer::~RawPeer() {
  if (fd_ >= 0) ::close(fd_);
}

bool RawPeer::SendBytes(const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // send may take part of the data, hence the loop. MSG_NOSIGNAL turns a closed connection into
    // an error instead of a SIGPIPE that would end the test process.
    ssize_t sent = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    done += static_cast<size_t>(sent);
  }
  return true;
}

size_t RawPeer::SendSome(const uint8_t* data, size_t size) {
  ssize_t sent = ::send(fd_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
  // Zero stands for a full socket buffer as well as for an error.
  return sent > 0 ? static_cast<size_t>(sent) : 0;
}

void RawPeer::SendFrame(uint32_t type, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> bytes;
  plat::AppendNetFrame(bytes, type, body.data(), body.size());
  SendBytes(bytes);
}

void RawPeer::SendHello(const plat::NetAppId& app, uint32_t version) {
  std::vector<uint8_t> body = {'T', 'R', 'V', 'N', 0, 0, 0, 0};
  // The version fills the four zero bytes behind the tag; the app identifier follows.
  plat::StoreLE32(body.data() + 4, version);
  body.insert(body.end(), app.begin(), app.end());
  SendFrame(1, body);
}

bool RawPeer::ReadExact(uint8_t* at, size_t size) {
  while (size > 0) {
    pollfd pfd{fd_, POLLIN, 0};
    if (::poll(&pfd, 1, kDeadlineMs) <= 0) return false;
    ssize_t got = ::recv(fd_, at, size, 0);
    if (got <= 0) return false;
    at += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

bool RawPeer::ReadFrame(uint32_t& type, std::vector<uint8_t>& body) {
  uint8_t head[8];
  if (!ReadExact(head, sizeof head)) return false;
  uint32_t length = plat::LoadLE32(head);
  // The length counts the type word: 12 means 8 bytes of body. Below 4 the subtraction would wrap
  // to a huge size.
  if (length < 4) return false;
  type = plat::LoadLE32(head + 4);
  body.resize(length - 4);
  return body.empty() || ReadExact(body.data(), body.size());
}

bool RawPeer::WaitClosed() {
  uint8_t sink[4096];
  for (;;) {
    pollfd pfd{fd_, POLLIN, 0};
    // Data that still arrives is thrown away and the wait starts anew, so false means 30 s of
    // silence or a failed poll.
    if (::poll(&pfd, 1, kDeadlineMs) <= 0) return false;
    ssize_t got = ::recv(fd_, sink, sizeof sink, 0);
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) return true;
  }
}

SilentListener::SilentListener() {
  fd_ = BindLoopbackSocket(port_);
  ::listen(fd_, 4);
}

SilentListener::~SilentListener() { ::close(fd_); }
