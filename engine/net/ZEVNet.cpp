/*
 * Runs a session as a state machine: the thread repeats Step, which calls the virtual handler of
 * the current state until a stop is requested. The game moves the state with Start, Connect and
 * SetState, while transport events arrive through MessageHandler and update the players, the local
 * player and the receive queue. State changes and player events signal changed_, so a waiting
 * handler wakes early. Received data stays in transport buffers until Receive or DropQueue returns
 * them. The handlers here merely pause; a derived class overrides those that should do work.
 */
#include "engine/net/ZEVNet.h"

#include <cstring>

namespace {
// The pause of the idle states, and the longest a waiting state waits
// before it looks again.
constexpr int kIdleMs = 1000;
}  // namespace

ZEVNet::ZEVNet(uint16_t port) : port_(port) {}

// By now the derived part is gone, and with it the overrides the thread calls. A derived class
// therefore has to call StopThread in its own destructor, after which the call here returns at
// once.
ZEVNet::~ZEVNet() {
  StopThread();
  ForgetPlayers();
}

void ZEVNet::Start() {
  {
    std::lock_guard lock(mutex_);
    if (started_ || state_ != kNetCreated) return;
    // Flag and state change under one lock and before Resume, so the thread's first step already
    // sees state 1 and a second Start does nothing.
    started_ = true;
    state_ = kNetInit1;
  }
  changed_.notify_all();
  Resume();
}

void ZEVNet::StopThread() {
  bool started;
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    stop_ = true;
    started = started_;
    // Marks the thread as started even if it never was, so a later Start cannot resume it again.
    started_ = true;
  }
  changed_.notify_all();
  // A thread that never ran is resumed so that it sees the stop and ends.
  if (!started) Resume();
  Wait();
}

bool ZEVNet::StopRequested() const {
  std::lock_guard lock(mutex_);
  return stop_;
}

// The stop is looked at only between steps, so a handler that never returns would keep StopThread
// waiting forever.
void ZEVNet::Run() {
  while (!StopRequested()) Step();
}

void ZEVNet::Step() {
  // The state is copied under the lock and the handler runs without it, so the state may change
  // while the handler works. Handlers use AdvanceFrom to notice that.
  switch (GetState()) {
    case kNetCreated:
      OnCreated();
      break;
    case kNetInit1:
      OnInit1();
      break;
    case kNetInit2:
      OnInit2();
      break;
    case kNetInit3:
      OnInit3();
      break;
    case kNetReady:
      OnReady();
      break;
    case kNetOpen:
      OnOpen();
      break;
    case kNetWaitLocal:
      OnWaitLocal();
      break;
    case kNetConnected:
      OnConnected();
      break;
    case kNetSession:
      OnSession();
      break;
    case kNetDisconnect:
      OnDisconnect();
      break;
    case kNetWaitGone:
      OnWaitGone();
      break;
    case kNetClosed:
      OnClosed();
      break;
    case kNetError:
      OnError();
      break;
    case kNetRecover:
      OnRecover();
      break;
  }
}

int32_t ZEVNet::Connect(const std::string& hostName) {
  std::lock_guard lock(mutex_);
  if (state_ != kNetReady) return 0;
  // Clearing the host bit makes this side a client, so created players no longer set localPlayer_
  // in MessageHandler.
  options_ &= ~kNetOptHost;
  hostName_ = hostName;
  state_ = kNetOpen;
  changed_.notify_all();
  return 1;
}

int32_t ZEVNet::Receive(void* destination, size_t capacity) {
  NetRecvMsg message;
  {
    std::lock_guard lock(mutex_);
    // A message that does not fit stays at the front: with 100 bytes queued and a capacity of 64
    // the result is 0 and nothing is lost. PeekSize gives the size needed.
    if (state_ != kNetSession || queue_.empty() || queue_.front().size > capacity) return 0;
    message = queue_.front();
    queue_.pop_front();
    // The data lies in the transport's buffer, so it must be copied before ReturnBuffer gives that
    // buffer up.
    if (message.size > 0) std::memcpy(destination, message.data, message.size);
  }
  ReturnBuffer(message.buffer);
  return 1;
}

bool ZEVNet::PeekSize(size_t* size) const {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return false;
  *size = queue_.front().size;
  return true;
}

NetState ZEVNet::GetState() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void ZEVNet::SetState(NetState state) {
  {
    std::lock_guard lock(mutex_);
    state_ = state;
  }
  changed_.notify_all();
}

NetState ZEVNet::GetStateBeforeError() const {
  std::lock_guard lock(mutex_);
  return stateBeforeError_;
}

size_t ZEVNet::GetPlayerCount() const {
  std::lock_guard lock(mutex_);
  return players_.size();
}

uint32_t ZEVNet::GetLocalPlayer() const {
  std::lock_guard lock(mutex_);
  return localPlayer_;
}

// Test and change share one lock. If the game sets kNetDisconnect while the handler of kNetOpen is
// still working, the handler's move fails and the request is not overwritten.
bool ZEVNet::AdvanceFrom(NetState from, NetState to) {
  {
    std::lock_guard lock(mutex_);
    if (state_ != from) return false;
    state_ = to;
  }
  changed_.notify_all();
  return true;
}

// Unlike AdvanceFrom this overrides whatever state is set, and keeps the failing one for
// GetStateBeforeError.
void ZEVNet::Fail(NetState at) {
  {
    std::lock_guard lock(mutex_);
    stateBeforeError_ = at;
    state_ = kNetError;
  }
  changed_.notify_all();
}

void ZEVNet::SetLocalPlayer(uint32_t player) {
  {
    std::lock_guard lock(mutex_);
    localPlayer_ = player;
  }
  changed_.notify_all();
}

void ZEVNet::IdleWait() {
  std::unique_lock lock(mutex_);
  NetState entered = state_;
  // The condition is checked again at each wake-up, so a notification for a player event does not
  // end the pause.
  changed_.wait_for(lock, std::chrono::milliseconds(kIdleMs), [&] { return stop_ || state_ != entered; });
}

// A local player of 0 means none, so known = true waits for a nonzero id and known = false for 0.
// After a timeout of 1000 ms the result is false unless the condition holds by then, and the
// caller can try again in its next step.
bool ZEVNet::WaitForLocal(bool known) {
  std::unique_lock lock(mutex_);
  NetState entered = state_;
  changed_.wait_for(lock, std::chrono::milliseconds(kIdleMs),
                    [&] { return stop_ || state_ != entered || (localPlayer_ != 0) == known; });
  return state_ == entered && (localPlayer_ != 0) == known;
}

void ZEVNet::DropQueue() {
  std::deque<NetRecvMsg> dropped;
  {
    std::lock_guard lock(mutex_);
    // The swap empties the queue in one move under the lock; the buffers are then returned without
    // holding it.
    dropped.swap(queue_);
  }
  for (const NetRecvMsg& message : dropped) ReturnBuffer(message.buffer);
}

void ZEVNet::ForgetPlayers() {
  std::lock_guard lock(mutex_);
  players_.clear();
}

int32_t ZEVNet::MessageHandler(const plat::NetEvent& event) {
  switch (event.type) {
    case plat::NetEventType::CreatePlayer: {
      // Built outside the lock: it asks the transport for the player's information.
      auto player = ZEVNetPlayer::Create(*this, event.player);
      {
        std::lock_guard lock(mutex_);
        // Only a host learns its own player here, from an event with a nonzero context.
        if ((options_ & kNetOptHost) != 0 && event.context != 0) localPlayer_ = event.player;
        // A player that could not be built is not stored, and try_emplace keeps an entry that
        // already exists for the id.
        if (player != nullptr) players_.try_emplace(event.player, std::move(player));
      }
      changed_.notify_all();
      return plat::kNetOk;
    }
    case plat::NetEventType::DestroyPlayer: {
      // Declared outside the locked block, so the player is destroyed after the lock is released.
      std::unique_ptr<ZEVNetPlayer> gone;
      {
        std::lock_guard lock(mutex_);
        if (event.player == localPlayer_) localPlayer_ = 0;
        auto it = players_.find(event.player);
        if (it != players_.end()) {
          gone = std::move(it->second);
          players_.erase(it);
        }
      }
      changed_.notify_all();
      return plat::kNetOk;
    }
    case plat::NetEventType::Receive: {
      std::lock_guard lock(mutex_);
      // Only the pointer is queued, not a copy. The pending answer goes with keeping the buffer
      // until ReturnBuffer is called for it.
      queue_.push_back(NetRecvMsg{event.data, event.size, event.player, event.buffer});
      return plat::kNetPending;
    }
    default:
      return plat::kNetOk;
  }
}

// The base's handlers: every state pauses as state 0 does.
void ZEVNet::OnCreated() { IdleWait(); }
// The call is virtual, so overriding OnCreated also changes every state whose own handler is not
// overridden.
void ZEVNet::OnInit1() { OnCreated(); }
void ZEVNet::OnInit2() { OnCreated(); }
void ZEVNet::OnInit3() { OnCreated(); }
void ZEVNet::OnReady() { OnCreated(); }
void ZEVNet::OnOpen() { OnCreated(); }
void ZEVNet::OnWaitLocal() { OnCreated(); }
void ZEVNet::OnConnected() { OnCreated(); }
void ZEVNet::OnSession() { OnCreated(); }
void ZEVNet::OnDisconnect() { OnCreated(); }
void ZEVNet::OnWaitGone() { OnCreated(); }
void ZEVNet::OnClosed() { OnCreated(); }
void ZEVNet::OnError() { OnCreated(); }
void ZEVNet::OnRecover() { OnCreated(); }
