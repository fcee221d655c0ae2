/*
 * Carries a session between a host and one peer as length-prefixed frames over TCP. Host or
 * Connect starts a single I/O thread, which polls the sockets, moves each connection through its
 * phases and collects events while holding mutex_, then hands them to the sink with the lock
 * released. Public calls queue bytes or change state under the same mutex and write to an eventfd
 * to end the poll early. Initialize comes first, then one Host or Connect; Close ends everything
 * and makes a new Initialize possible.
 */
#include "platform/common/TcpTransport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/common/ByteOrder.h"

namespace plat {

namespace {

// Frame types of the wire protocol.
enum : uint32_t {
  // These numbers go over the wire: changing one breaks peers that announce the same
  // kProtocolVersion.
  kFrameHello = 1,
  kFrameWelcome = 2,
  kFrameReject = 3,
  kFrameData = 4,
  kFrameBye = 5,
  kFrameTerminate = 6,
  kFramePing = 7,
};

// Sent as the body of a reject frame. The joining side reports kNetErrRejected for any of them,
// without reading the reason.
enum : uint32_t { kRejectWrongApp = 1, kRejectWrongVersion = 2, kRejectFull = 3 };

constexpr uint8_t kMagic[4] = {'T', 'R', 'V', 'N'};
constexpr uint32_t kProtocolVersion = 1;
// Magic, version and app ID at offsets 0, 4 and 8: 24 bytes.
constexpr size_t kHelloSize = 4 + 4 + 16;
constexpr size_t kWelcomeSize = 8;
constexpr uint32_t kHostPlayer = 1;
constexpr uint32_t kClientPlayer = 2;
// Pending handshakes at once; a newer connection displaces the oldest.
constexpr size_t kMaxHandshakes = 2;
// How long a connection may stay in Draining, waiting for the other side's EOF, before it is
// closed regardless.
constexpr int kDrainMs = 2000;
// Open connections put no deadline into the poll time-out, so this cap is what gets their
// keep-alive and silence checks run about once a second.
constexpr int kMaxPollMs = 1000;
constexpr size_t kReadChunk = 64 * 1024;
// One connection is read for about 1 MiB per pass, 16 full chunks, so a fast sender cannot starve
// the others or hold the lock for long.
constexpr size_t kReadPerPass = 1u << 20;
// Counted for every held message on top of its bytes, so that a flood of
// empty messages is bounded too.
constexpr size_t kHeldOverhead = 64;

int64_t NowMs() {
  // The monotonic clock keeps deadlines right when the system time is set. 12 s and 345678901 ns
  // give 12345.
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The -1 left behind marks a connection as closed for the rest of the code and makes a second call
// harmless.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Lets small frames go out at once instead of waiting in the kernel to be merged with later ones.
void SetNoDelay(int fd) {
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

std::string AddressText(const sockaddr_in& addr) {
  char text[INET_ADDRSTRLEN] = "?";
  ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
  return std::string(text) + ":" + std::to_string(ntohs(addr.sin_port));
}

}  // namespace

std::unique_ptr<NetTransport> CreateTcpTransport(const NetSettings& settings) {
  return std::make_unique<TcpTransport>(settings);
}

TcpTransport::TcpTransport(const NetSettings& settings) : settings_(settings) {}

TcpTransport::~TcpTransport() { Close(); }

int32_t TcpTransport::Initialize(NetEventSink* sink) {
  std::lock_guard lock(mutex_);
  if (initialized_) return kNetErrAlreadyInitialized;
  if (sink == nullptr) return kNetErrFailed;
  // Non-blocking, because PollOnce reads it until nothing is left and would otherwise hang with
  // the lock held.
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0) return kNetErrFailed;
  sink_ = sink;
  initialized_ = true;
  stop_ = false;
  return kNetOk;
}

int32_t TcpTransport::StartThread() {
  try {
    io_ = std::thread(&TcpTransport::IoLoop, this);
  } catch (const std::system_error&) {
    return kNetErrFailed;
  }
  return kNetOk;
}

// A failure before the listening socket is ready leaves the state as it was, so Host can be tried
// again. After that started_ stays set until Close.
int32_t TcpTransport::Host(const NetAppId& app, uint16_t port, uintptr_t playerContext) {
  NetEventSink* sink;
  {
    std::lock_guard lock(mutex_);
    if (!initialized_) return kNetErrNotInitialized;
    if (started_) return kNetErrBusy;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, settings_.bindAddress.c_str(), &addr.sin_addr) != 1) return kNetErrBind;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return kNetErrBind;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    socklen_t len = sizeof addr;
    // getsockname reads the address back because with port 0 the kernel picks the port, and
    // boundPort_ must hold the real one.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      CloseFd(fd);
      return kNetErrBind;
    }
    listenFd_ = fd;
    boundPort_ = ntohs(addr.sin_port);
    app_ = app;
    hosting_ = true;
    started_ = true;
    localId_ = kHostPlayer;
    sink = sink_;
  }
  // The host's own player exists before Host returns, as the session expects.
  NetEvent created{NetEventType::CreatePlayer};
  created.player = kHostPlayer;
  created.context = playerContext;
  // Called with the lock released, so the sink may call back, and before the thread exists, so no
  // peer event can come ahead of this one.
  sink->OnNetEvent(created);
  return StartThread();
}

// Records the target and leaves resolving and connecting to the thread, so kNetPending is the
// normal answer. The thread's first step needs the lock held here, so the handle is written before
// ConnectComplete can arrive.
int32_t TcpTransport::Connect(const NetAppId& app, const std::string& host, uint16_t port, uint32_t* handle) {
  std::lock_guard lock(mutex_);
  if (!initialized_) return kNetErrNotInitialized;
  if (started_) return kNetErrBusy;
  if (host.empty()) return kNetErrHostNotFound;
  app_ = app;
  connectHost_ = host;
  connectPort_ = port;
  connectPending_ = true;
  connectHandle_ = nextHandle_++;
  if (handle != nullptr) *handle = connectHandle_;
  started_ = true;
  int32_t started = StartThread();
  return started == kNetOk ? kNetPending : started;
}

int32_t TcpTransport::Cancel(uint32_t handle) {
  std::lock_guard lock(mutex_);
  // A handle that already completed counts as cancelled.
  if (!connectPending_ || handle != connectHandle_) return kNetOk;
  // With the flag cleared, FailConnect stays silent and a late welcome is refused, so no
  // ConnectComplete follows.
  connectPending_ = false;
  // Only the sockets are closed: PollOnce may be holding pointers to these objects while it
  // sleeps, so the I/O thread removes them later.
  for (auto& conn : conns_) CloseFd(conn->fd);
  Wake();
  return kNetOk;
}

int32_t TcpTransport::TerminateSession() {
  NetEventSink* sink;
  uint32_t gone;
  {
    std::lock_guard lock(mutex_);
    if (!initialized_ || !hosting_) return kNetErrNotInitialized;
    Conn* peer = PeerConn();
    if (peer == nullptr) return kNetOk;
    SendFrame(*peer, kFrameTerminate, nullptr, 0);
    // Draining still sends the terminate frame and what was queued before it, but PeerConn no
    // longer finds the connection, so no data can follow.
    peer->phase = Phase::Draining;
    peer->deadline = NowMs() + kDrainMs;
    gone = peer->player;
    // With the player cleared, the EOF that comes later does not announce the same departure
    // again.
    peer->player = 0;
    remoteId_ = 0;
    sink = sink_;
    Wake();
  }
  NetEvent destroyed{NetEventType::DestroyPlayer};
  destroyed.player = gone;
  sink->OnNetEvent(destroyed);
  return kNetOk;
}

int32_t TcpTransport::SendTo(uint32_t player, const void* data, size_t size, uint32_t flags) {
  std::lock_guard lock(mutex_);
  if (!initialized_) return kNetErrNotInitialized;
  // The 4 bytes are the frame type: under the default 64 MiB cap a body may have 67108860 bytes. A
  // null pointer with a non-zero size gets the same error.
  if (size > settings_.maxFrame - 4 || (size > 0 && data == nullptr)) return kNetErrTooLarge;
  // Player 0 means both sides, and a missing peer is then no error. A refusal because the peer's
  // queue is full comes before the loopback below, so such a message reaches neither side.
  bool toRemote = player == 0 || (player == remoteId_ && remoteId_ != 0);
  bool toLocal = (player == 0 || player == localId_) && localId_ != 0 && (flags & kNetSendNoLoopback) == 0;
  if (player != 0 && player != localId_ && player != remoteId_) return kNetErrInvalidPlayer;
  if (toRemote) {
    Conn* peer = PeerConn();
    if (peer != nullptr) {
      // A peer that stops reading may not make us queue without end.
      if (peer->out.size() - peer->outPos + size > 2 * settings_.maxFrame) return kNetErrBusy;
      SendFrame(*peer, kFrameData, data, size);
    } else if (player != 0) {
      return kNetErrNotConnected;
    }
  }
  if (toLocal) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Own messages go through the I/O thread too, so they reach the sink as Receive events with a
    // buffer handle, like the peer's, and not from inside SendTo.
    loopback_.emplace_back(bytes, bytes + size);
  }
  Wake();
  return kNetOk;
}

int32_t TcpTransport::ReturnBuffer(uint32_t buffer) {
  std::lock_guard lock(mutex_);
  auto it = held_.find(buffer);
  if (it == held_.end()) return kNetErrInvalidHandle;
  // Only when reading was paused does the thread need waking; it could otherwise sleep up to
  // kMaxPollMs before it reads again.
  bool wasFull = heldBytes_ > settings_.maxHeldBytes;
  heldBytes_ -= it->second.size() + kHeldOverhead;
  held_.erase(it);
  if (wasFull) Wake();
  return kNetOk;
}

int32_t TcpTransport::GetPeerInfo(uint32_t player, void* info, uint32_t* size) {
  std::lock_guard lock(mutex_);
  if (size == nullptr) return kNetErrFailed;
  if (player == 0 || (player != localId_ && player != remoteId_)) return kNetErrInvalidPlayer;
  if (info == nullptr || *size < kNetPeerInfoSize) {
    *size = kNetPeerInfoSize;
    return kNetErrBufferTooSmall;
  }
  // Names and data are empty in this game: only the structure size is set.
  std::memset(info, 0, kNetPeerInfoSize);
  StoreLE32(static_cast<uint8_t*>(info), kNetPeerInfoSize);
  *size = kNetPeerInfoSize;
  return kNetOk;
}

// Must not be called from a sink callback on the I/O thread, since it joins that thread, and it
// waits for a name lookup still running. Buffers the sink has not returned are freed as well, so
// their data must not be read afterwards.
int32_t TcpTransport::Close() {
  {
    std::lock_guard lock(mutex_);
    if (!initialized_) return kNetErrNotInitialized;
    stop_ = true;
    Wake();
  }
  if (io_.joinable()) io_.join();
  NetEventSink* sink;
  std::vector<uint32_t> gone;
  {
    std::lock_guard lock(mutex_);
    for (auto& conn : conns_) {
      if (conn->fd < 0) continue;
      if (conn->phase == Phase::Open) SendFrame(*conn, kFrameBye, nullptr, 0);
      // Best effort: what fits into the socket now is all that goes.
      if (conn->out.size() > conn->outPos)
        ::send(conn->fd, conn->out.data() + conn->outPos, conn->out.size() - conn->outPos, MSG_NOSIGNAL | MSG_DONTWAIT);
      CloseFd(conn->fd);
    }
    conns_.clear();
    CloseFd(listenFd_);
    CloseFd(wakeFd_);
    if (remoteId_ != 0) gone.push_back(remoteId_);
    if (localId_ != 0) gone.push_back(localId_);
    remoteId_ = localId_ = 0;
    held_.clear();
    heldBytes_ = 0;
    loopback_.clear();
    initialized_ = started_ = hosting_ = connectPending_ = false;
    boundPort_ = 0;
    sink = sink_;
    sink_ = nullptr;
  }
  // The state is already reset and the lock released here. The peer's end is announced before the
  // local player's.
  for (uint32_t player : gone) {
    NetEvent destroyed{NetEventType::DestroyPlayer};
    destroyed.player = player;
    sink->OnNetEvent(destroyed);
  }
  return kNetOk;
}

// ---- I/O thread -----------------------------------------------------------

void TcpTransport::IoLoop() {
  Events events;
  {
    std::unique_lock lock(mutex_);
    bool client = !hosting_;
    lock.unlock();
    if (client) StartClient(events);
  }
  Deliver(events);
  while (!stop_) {
    PollOnce(events);
    Deliver(events);
  }
}

void TcpTransport::StartClient(Events& events) {
  std::string host;
  uint16_t port;
  {
    std::lock_guard lock(mutex_);
    host = connectHost_;
    port = connectPort_;
  }
  // Name resolution blocks, which is why it happens here and not in Connect.
  addrinfo hints{};
  // The host listens on IPv4 only, so "localhost" must not resolve to ::1.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  int resolved = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  // The lookup ran without the lock, so Cancel may have come in meanwhile; its result is then
  // thrown away.
  std::lock_guard lock(mutex_);
  if (!connectPending_) {
    if (found != nullptr) ::freeaddrinfo(found);
    return;
  }
  if (resolved != 0 || found == nullptr) {
    FailConnect(kNetErrHostNotFound, events);
    return;
  }
  int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  int rc = fd < 0 ? -1 : ::connect(fd, found->ai_addr, found->ai_addrlen);
  ::freeaddrinfo(found);
  if (fd < 0 || (rc != 0 && errno != EINPROGRESS)) {
    CloseFd(fd);
    FailConnect(kNetErrConnectFailed, events);
    return;
  }
  SetNoDelay(fd);
  auto conn = std::make_unique<Conn>(settings_.maxFrame);
  conn->fd = fd;
  conn->peer = host + ":" + service;
  conn->phase = Phase::Connecting;
  // This deadline also covers the wait for the welcome, since FinishConnect does not move it.
  conn->deadline = NowMs() + settings_.connectTimeoutMs;
  conns_.push_back(std::move(conn));
}

// Builds the poll set under the lock, sleeps without it and handles the results under it again.
// fds holds the wake descriptor, the listener when hosting, then the connections in the order of
// polled: polled[0] belongs to fds[2] on a host and to fds[1] on a client.
void TcpTransport::PollOnce(Events& events) {
  std::vector<pollfd> fds;
  std::vector<Conn*> polled;
  int timeout = kMaxPollMs;
  {
    std::lock_guard lock(mutex_);
    int64_t now = NowMs();
    fds.push_back({wakeFd_, POLLIN, 0});
    if (listenFd_ >= 0) fds.push_back({listenFd_, POLLIN, 0});
    // Over the limit, open connections are not polled for input, and TCP flow control then slows
    // the sender. Handshakes go on.
    bool paused = heldBytes_ > settings_.maxHeldBytes;
    for (auto& conn : conns_) {
      if (conn->fd < 0) continue;
      short want = 0;
      if (conn->phase == Phase::Connecting) {
        want = POLLOUT;
      } else {
        if (!paused || conn->phase != Phase::Open) want |= POLLIN;
        if (conn->out.size() > conn->outPos) want |= POLLOUT;
      }
      // The pause is our own doing and must not count as silence of the peer.
      if (paused && conn->phase == Phase::Open) conn->lastRecv = now;
      fds.push_back({conn->fd, want, 0});
      polled.push_back(conn.get());
      // A deadline 300 ms away cuts the sleep to 300, one already past to 0.
      if (conn->phase != Phase::Open) timeout = std::min<int64_t>(timeout, std::max<int64_t>(0, conn->deadline - now));
    }
    if (!loopback_.empty()) timeout = 0;
  }
  ::poll(fds.data(), fds.size(), timeout);
  std::lock_guard lock(mutex_);
  int64_t now = NowMs();
  if (fds[0].revents & POLLIN) {
    uint64_t count;
    // One read resets the counter, and the next fails and ends the loop. Left unread, it would
    // make each later poll return at once.
    while (::read(wakeFd_, &count, sizeof count) > 0) {
    }
  }
  while (!loopback_.empty()) {
    QueueReceive(localId_, std::move(loopback_.front()), events);
    loopback_.pop_front();
  }
  size_t first = listenFd_ >= 0 ? 2 : 1;
  if (listenFd_ >= 0 && (fds[1].revents & POLLIN)) AcceptNew(now, events);
  for (size_t i = 0; i < polled.size(); ++i) {
    Conn& conn = *polled[i];
    // The socket may have been closed since the set was built, by Cancel during the sleep or by
    // AcceptNew just above.
    if (conn.fd >= 0 && fds[first + i].revents != 0) ServiceConn(conn, fds[first + i].revents, now, events);
  }
  CheckTimers(now, events);
  // Comes last because polled holds raw pointers to these objects.
  RemoveClosedConns();
}

void TcpTransport::AcceptNew(int64_t now, Events& events) {
  for (;;) {
    sockaddr_in from{};
    socklen_t len = sizeof from;
    int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&from), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    // Connections that stall in their hello must not keep an honest peer
    // out: when every slot is taken, the oldest one makes room.
    std::vector<Conn*> pending;
    for (auto& conn : conns_)
      if (conn->phase == Phase::AwaitHello && conn->fd >= 0) pending.push_back(conn.get());
    // conns_ is in order of arrival, so the front is the oldest. With two waiting, a third closes
    // the first, and two are pending again.
    if (pending.size() >= kMaxHandshakes) DropStranger(*pending.front(), NetDropReason::Displaced, events);
    SetNoDelay(fd);
    // Nothing but a hello may come before the peer is admitted.
    auto conn = std::make_unique<Conn>(kHelloSize + 4);
    conn->fd = fd;
    conn->peer = AddressText(from);
    conn->phase = Phase::AwaitHello;
    conn->deadline = now + settings_.helloTimeoutMs;
    conn->lastRecv = conn->lastSend = now;
    conns_.push_back(std::move(conn));
  }
}

void TcpTransport::ServiceConn(Conn& conn, short revents, int64_t now, Events& events) {
  if (conn.phase == Phase::Connecting) {
    if (revents & (POLLOUT | POLLERR | POLLHUP)) FinishConnect(conn, events);
    return;
  }
  // Hang-ups and errors go through reading as well, so bytes that arrived before them are still
  // handled. False means the connection is already dropped.
  if ((revents & (POLLIN | POLLHUP | POLLERR)) && !ReadFrom(conn, now, events)) return;
  if (conn.fd >= 0 && (revents & POLLOUT) && !WriteTo(conn, now)) DropConn(conn, kNetErrNotConnected, events);
}

void TcpTransport::FinishConnect(Conn& conn, Events& events) {
  int error = 0;
  socklen_t len = sizeof error;
  // The socket turns writable whether connecting worked or failed; SO_ERROR tells which.
  if (::getsockopt(conn.fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
    DropConn(conn, kNetErrConnectFailed, events);
    return;
  }
  uint8_t hello[kHelloSize];
  std::memcpy(hello, kMagic, 4);
  StoreLE32(hello + 4, kProtocolVersion);
  std::memcpy(hello + 8, app_.data(), app_.size());
  conn.phase = Phase::AwaitWelcome;
  conn.lastRecv = NowMs();
  SendFrame(conn, kFrameHello, hello, sizeof hello);
}

bool TcpTransport::ReadFrom(Conn& conn, int64_t now, Events& events) {
  uint8_t chunk[kReadChunk];
  size_t total = 0;
  while (total < kReadPerPass) {
    ssize_t got = ::recv(conn.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      DropConn(conn, conn.phase == Phase::AwaitWelcome ? kNetErrConnectFailed : kNetErrNotConnected, events);
      return false;
    }
    // Nothing more to read for now, or a signal interrupted the call: a later pass goes on.
    if (got < 0) break;
    total += static_cast<size_t>(got);
    conn.lastRecv = now;
    // Input of an ending connection is read and thrown away. Closing with unread bytes could reset
    // the connection and destroy the last frame on its way to the peer.
    if (conn.phase == Phase::Draining) continue;
    if (!conn.in.Feed(chunk, static_cast<size_t>(got))) {
      if (conn.phase != Phase::AwaitWelcome) ReportDrop(conn, NetDropReason::BrokenFrame, events);
      DropConn(conn, kNetErrConnectFailed, events);
      return false;
    }
    NetFrame frame;
    while (conn.fd >= 0 && conn.in.Next(frame)) HandleFrame(conn, frame, events);
    if (conn.fd < 0) return false;
  }
  return true;
}

// False means a real error. When the socket buffer is full, outPos keeps the place, and PollOnce
// asks for POLLOUT until the rest is gone.
bool TcpTransport::WriteTo(Conn& conn, int64_t now) {
  while (conn.out.size() > conn.outPos) {
    ssize_t sent =
        ::send(conn.fd, conn.out.data() + conn.outPos, conn.out.size() - conn.outPos, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    conn.outPos += static_cast<size_t>(sent);
    conn.lastSend = now;
  }
  conn.out.clear();
  conn.outPos = 0;
  // A connection that said its last word stops sending and waits for EOF.
  if (conn.phase == Phase::Draining) ::shutdown(conn.fd, SHUT_WR);
  return true;
}

void TcpTransport::HandleFrame(Conn& conn, NetFrame& frame, Events& events) {
  switch (conn.phase) {
    case Phase::AwaitHello:
      if (frame.type == kFrameHello)
        HandleHello(conn, frame, events);
      else
        DropStranger(conn, NetDropReason::FrameBeforeHello, events);
      return;
    case Phase::AwaitWelcome:
      if (frame.type == kFrameWelcome)
        HandleWelcome(conn, frame, events);
      else
        DropConn(conn, frame.type == kFrameReject ? kNetErrRejected : kNetErrConnectFailed, events);
      return;
    case Phase::Open:
      if (frame.type == kFrameData)
        QueueReceive(conn.player, std::move(frame.body), events);
      else if (frame.type == kFrameBye || frame.type == kFrameTerminate)
        DropConn(conn, kNetErrNotConnected, events);
      else if (frame.type != kFramePing)
        ReportDrop(conn, NetDropReason::UnknownFrame, events);
      return;
    case Phase::Connecting:
    case Phase::Draining:
      return;
  }
}

// Checks application, version and free place in that order, so the first mismatch gives the
// reason. A wrong size or magic counts as the wrong application, and the size test makes the fixed
// offsets valid.
void TcpTransport::HandleHello(Conn& conn, const NetFrame& frame, Events& events) {
  const auto& body = frame.body;
  if (body.size() != kHelloSize || std::memcmp(body.data(), kMagic, 4) != 0 ||
      !std::equal(app_.begin(), app_.end(), body.begin() + 8)) {
    Reject(conn, kRejectWrongApp, NetDropReason::WrongApp, events);
    return;
  }
  if (LoadLE32(body.data() + 4) != kProtocolVersion) {
    Reject(conn, kRejectWrongVersion, NetDropReason::WrongVersion, events);
    return;
  }
  if (remoteId_ != 0) {
    Reject(conn, kRejectFull, NetDropReason::SecondPeer, events);
    return;
  }
  // DropConn and TerminateSession set this back to 0, so a later peer can be admitted under the
  // same ID.
  remoteId_ = kClientPlayer;
  conn.player = kClientPlayer;
  // Until now the cap was 28 bytes, the hello's 24 and the type. The client sends no data before
  // it has the welcome, so raising it here is early enough.
  conn.in.SetMaxFrame(settings_.maxFrame);
  conn.phase = Phase::Open;
  uint8_t welcome[kWelcomeSize];
  StoreLE32(welcome, kHostPlayer);
  StoreLE32(welcome + 4, kClientPlayer);
  // Queued under the lock that also opened the connection, so SendTo cannot put data ahead of the
  // welcome.
  SendFrame(conn, kFrameWelcome, welcome, sizeof welcome);
  NetEvent created{NetEventType::CreatePlayer};
  created.player = kClientPlayer;
  events.push_back(created);
}

void TcpTransport::HandleWelcome(Conn& conn, const NetFrame& frame, Events& events) {
  // A body of the wrong size yields ID 0, which the check below refuses.
  uint32_t hostId = frame.body.size() == kWelcomeSize ? LoadLE32(frame.body.data()) : 0;
  uint32_t ownId = frame.body.size() == kWelcomeSize ? LoadLE32(frame.body.data() + 4) : 0;
  if (hostId == 0 || ownId == 0 || hostId == ownId || !connectPending_) {
    DropConn(conn, kNetErrConnectFailed, events);
    return;
  }
  connectPending_ = false;
  localId_ = ownId;
  remoteId_ = hostId;
  conn.player = hostId;
  conn.phase = Phase::Open;
  NetEvent local{NetEventType::CreatePlayer};
  local.player = ownId;
  NetEvent host{NetEventType::CreatePlayer};
  host.player = hostId;
  NetEvent done{NetEventType::ConnectComplete};
  done.player = ownId;
  // Both players are announced before ConnectComplete, so the sink knows them when it learns of
  // the success.
  events.push_back(local);
  events.push_back(host);
  events.push_back(done);
}

void TcpTransport::CheckTimers(int64_t now, Events& events) {
  for (auto& conn : conns_) {
    if (conn->fd < 0) continue;
    if (conn->phase != Phase::Open) {
      if (now < conn->deadline) continue;
      if (conn->phase == Phase::AwaitHello) ReportDrop(*conn, NetDropReason::HelloTimeout, events);
      DropConn(*conn, conn->phase == Phase::Draining ? kNetOk : kNetErrTimeout, events);
      continue;
    }
    if (now - conn->lastRecv > settings_.peerTimeoutMs) {
      ReportDrop(*conn, NetDropReason::PeerSilent, events);
      DropConn(*conn, kNetErrTimeout, events);
      continue;
    }
    // Bytes still waiting make a ping needless, as they will show life themselves. By default a
    // ping is due after 1000 ms idle, far below the 30000 ms that count as silence.
    if (conn->out.size() == conn->outPos && now - conn->lastSend >= settings_.keepAliveMs) {
      SendFrame(*conn, kFramePing, nullptr, 0);
      conn->lastSend = now;
    }
  }
}

// Closes at once but leaves the object for RemoveClosedConns; the Draining phase keeps a second
// call from announcing anything. The reason matters only to a connection attempt, while an open
// connection ends as DestroyPlayer followed by TerminateSession.
void TcpTransport::DropConn(Conn& conn, int32_t reason, Events& events) {
  CloseFd(conn.fd);
  Phase phase = conn.phase;
  conn.phase = Phase::Draining;
  if (phase == Phase::Connecting || phase == Phase::AwaitWelcome) {
    FailConnect(reason, events);
    return;
  }
  if (phase != Phase::Open || conn.player == 0) return;
  NetEvent destroyed{NetEventType::DestroyPlayer};
  destroyed.player = conn.player;
  events.push_back(destroyed);
  events.push_back(NetEvent{NetEventType::TerminateSession});
  if (remoteId_ == conn.player) remoteId_ = 0;
  conn.player = 0;
}

// The flag lets each attempt report its outcome at most once, and not at all after Cancel.
void TcpTransport::FailConnect(int32_t reason, Events& events) {
  if (!connectPending_) return;
  connectPending_ = false;
  NetEvent done{NetEventType::ConnectComplete};
  done.result = reason == kNetOk ? kNetErrConnectFailed : reason;
  events.push_back(done);
}

void TcpTransport::SendFrame(Conn& conn, uint32_t type, const void* body, size_t size) {
  AppendNetFrame(conn.out, type, body, size);
}

void TcpTransport::ReportDrop(const Conn& conn, NetDropReason reason, Events& events) {
  NetEvent dropped{NetEventType::Dropped};
  dropped.dropReason = reason;
  dropped.peer = conn.peer;
  events.push_back(std::move(dropped));
}

void TcpTransport::DropStranger(Conn& conn, NetDropReason reason, Events& events) {
  ReportDrop(conn, reason, events);
  DropConn(conn, kNetErrFailed, events);
}

// The connection lives on to deliver the refusal: WriteTo sends it and shuts down the sending
// side, then the peer's EOF or the deadline closes the socket.
void TcpTransport::Reject(Conn& conn, uint32_t reason, NetDropReason why, Events& events) {
  ReportDrop(conn, why, events);
  uint8_t body[4];
  StoreLE32(body, reason);
  SendFrame(conn, kFrameReject, body, sizeof body);
  conn.phase = Phase::Draining;
  conn.deadline = NowMs() + kDrainMs;
}

// The event points into held_, so its bytes last until ReturnBuffer or Close. A message of 100
// bytes counts as 164 towards the limit.
void TcpTransport::QueueReceive(uint32_t sender, std::vector<uint8_t>&& data, Events& events) {
  uint32_t buffer = nextBuffer_++;
  // Keeps 0, the value of events without a buffer, from becoming a handle when the counter wraps.
  if (nextBuffer_ == 0) nextBuffer_ = 1;
  auto& held = held_[buffer];
  held = std::move(data);
  heldBytes_ += held.size() + kHeldOverhead;
  NetEvent received{NetEventType::Receive};
  received.player = sender;
  received.data = held.data();
  received.size = held.size();
  received.buffer = buffer;
  events.push_back(received);
}

void TcpTransport::RemoveClosedConns() {
  std::erase_if(conns_, [](const auto& conn) { return conn->fd < 0; });
}

// Holds no lock during the calls, so the sink may use SendTo or ReturnBuffer. Close joins this
// thread before it clears sink_, so the pointer stays valid throughout.
void TcpTransport::Deliver(Events& events) {
  NetEventSink* sink;
  {
    std::lock_guard lock(mutex_);
    sink = sink_;
  }
  for (const NetEvent& event : events) {
    int32_t answer = sink->OnNetEvent(event);
    if (event.type == NetEventType::Receive && answer != kNetPending) ReturnBuffer(event.buffer);
  }
  events.clear();
}

// Wakes that come before the thread reads the counter merge into one. Call with mutex_ held, as
// Close closes the descriptor under it.
void TcpTransport::Wake() {
  if (wakeFd_ < 0) return;
  uint64_t one = 1;
  [[maybe_unused]] ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

// Needs mutex_ held for as long as the result is used. HandleHello admits no second peer, so the
// first match is the only one.
TcpTransport::Conn* TcpTransport::PeerConn() {
  for (auto& conn : conns_)
    if (conn->fd >= 0 && conn->phase == Phase::Open && conn->player != 0) return conn.get();
  return nullptr;
}

}  // namespace plat
