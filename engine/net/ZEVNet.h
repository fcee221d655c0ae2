#pragma once
// The engine's network session: a state machine on a thread of its own that
// the game advances by setting states from the main thread. One lock guards
// the state, the state before error, the local player, the player map and
// the receive queue; no transport call is made while it is held.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/ZEVThread.h"
#include "engine/net/ZEVNetPlayer.h"
#include "platform/common/NetTransport.h"

enum NetState : int32_t {
  kNetCreated = 0,
  kNetInit1 = 1,
  kNetInit2 = 2,
  kNetInit3 = 3,
  kNetReady = 4,
  kNetOpen = 5,
  kNetWaitLocal = 6,
  kNetConnected = 7,
  kNetSession = 8,
  kNetDisconnect = 9,
  kNetWaitGone = 10,
  kNetClosed = 11,
  kNetError = 12,
  kNetRecover = 13,
};

// Session options; guaranteed and no-loopback are given with each send.
enum NetOptions : uint32_t { kNetOptHost = 1, kNetOptGuaranteed = 2, kNetOptNoLoopback = 4 };

constexpr uint16_t kNetDefaultPort = 2345;

struct NetRecvMsg {
  const uint8_t* data = nullptr;
  size_t size = 0;
  uint32_t sender = 0;
  uint32_t buffer = 0;
};

class ZEVNet : public ZEVThread {
 public:
  explicit ZEVNet(uint16_t port = kNetDefaultPort);
  ~ZEVNet() override;

  // Resumes the thread and sets state 1 together (only from state 0).
  void Start();
  // Only in state 4: client mode, the host's name, state 5. 1 when accepted.
  int32_t Connect(const std::string& hostName);
  // Only in state 8: copies the oldest message when it fits. 1 when taken.
  int32_t Receive(void* destination, size_t capacity);
  // The size of the oldest queued message; false when none is queued.
  bool PeekSize(size_t* size) const;
  NetState GetState() const;
  void SetState(NetState state);
  NetState GetStateBeforeError() const;
  size_t GetPlayerCount() const;
  uint32_t GetLocalPlayer() const;
  // The options are written by the game only in state 4 (Ready).
  void SetOptions(uint32_t options) { options_ = options; }
  uint32_t GetOptions() const { return options_; }
  uint16_t GetPort() const { return port_; }

  // One handler call for the current state: the thread's body calls it in a
  // loop; tests may call it by hand without starting the thread.
  void Step();

  virtual int32_t GetPeerInfo(uint32_t player, void* info, uint32_t* size) = 0;
  virtual int32_t ReturnBuffer(uint32_t buffer) = 0;
  virtual int32_t SendTo(uint32_t player, const void* data, size_t size, uint32_t sendOptions) = 0;
  virtual int32_t Close(uint32_t flags) = 0;

 protected:
  void Run() override;
  // Sets the stop request, wakes and waits for the thread; before anything
  // the thread uses is torn down.
  void StopThread();
  virtual int32_t MessageHandler(const plat::NetEvent& event);

  virtual void OnCreated();
  virtual void OnInit1();
  virtual void OnInit2();
  virtual void OnInit3();
  virtual void OnReady();
  virtual void OnOpen();
  virtual void OnWaitLocal();
  virtual void OnConnected();
  virtual void OnSession();
  virtual void OnDisconnect();
  virtual void OnWaitGone();
  virtual void OnClosed();
  virtual void OnError();
  virtual void OnRecover();

  // The pause of the idle states: ends early on a stop or a state change.
  void IdleWait();
  // Waits until the local player is known (or gone) or the state changes;
  // true when the state is unchanged and the condition holds.
  bool WaitForLocal(bool known);
  // Moves on only when nothing changed the state meanwhile.
  bool AdvanceFrom(NetState from, NetState to);
  void Fail(NetState at);
  void SetLocalPlayer(uint32_t player);
  // Returns and forgets every queued message, so that none reaches the next session.
  void DropQueue();
  void ForgetPlayers();
  std::string HostName() const { return hostName_; }
  bool StopRequested() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  NetState state_ = kNetCreated;
  NetState stateBeforeError_ = kNetCreated;
  std::atomic<uint32_t> options_{0};
  std::string hostName_;
  uint16_t port_;
  uint32_t localPlayer_ = 0;
  std::map<uint32_t, std::unique_ptr<ZEVNetPlayer>> players_;
  std::deque<NetRecvMsg> queue_;
  bool stop_ = false;
  bool started_ = false;
};
