/*
 * Takes a session through its states over one transport: OnInit1 to OnInit3 lead to Ready, OnOpen
 * hosts or connects, OnWaitLocal leads on to Connected and Session, and OnDisconnect goes through
 * WaitGone and Closed back to Ready. Each step moves on with AdvanceFrom, naming the state it
 * expects to leave, while transport events enter through MessageHandler. Both paths use the
 * pending Connect handle, which handleMutex_ guards.
 */
#include "engine/net/ZEVNetPeer.h"

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"

ZEVNetPeer::ZEVNetPeer(const plat::NetAppId& app, uint16_t port, std::unique_ptr<plat::NetTransport> transport)
    : ZEVNet(port), app_(app), transport_(transport ? std::move(transport) : plat::CreateTcpTransport()) {
  if (transport_ == nullptr) ZEV_THROW(kExcCreateFailed, "CoCreateInstanceに失敗(err=%08X)", 0u);
}

// This cannot be left to the base destructor: transport_ and the overrides of this class are gone
// by then.
ZEVNetPeer::~ZEVNetPeer() {
  // The thread goes first, then the transport, so that no handler runs later.
  StopThread();
  transport_->Close();
  DropQueue();
  ForgetPlayers();
}

// Only negative results are failures: 0x80004005 is negative as int32_t, while 0 and 1 pass.
// Callers return at once on true, so no later step of the handler runs.
bool ZEVNetPeer::Failed(int32_t result, const char* what) {
  if (result >= 0) return false;
  ZEV_LOG(4, "%sに失敗(err=%08X)", what, static_cast<unsigned>(result));
  Fail(GetState());
  return true;
}

void ZEVNetPeer::OnOpen() {
  if (Failed(transport_->Initialize(this), "Initialize")) return;
  if ((GetOptions() & kNetOptHost) != 0) {
    if (Failed(transport_->Host(app_, GetPort(), 1), "Host")) return;
  } else {
    uint32_t handle = 0;
    {
      // Pending is set before the call, as the completion may arrive before Connect returns. The
      // lock ends with this block because MessageHandler takes it too; held across Connect, it
      // would deadlock with a completion delivered inside the call.
      std::lock_guard lock(handleMutex_);
      connectPending_ = true;
    }
    int32_t result = transport_->Connect(app_, HostName(), GetPort(), &handle);
    {
      std::lock_guard lock(handleMutex_);
      // The outcome may have come in already; then there is nothing to keep.
      if (connectPending_ && result >= 0) connectHandle_ = handle;
      if (result < 0) connectPending_ = false;
    }
    if (Failed(result, "Connect")) return;
  }
  // A failure reported meanwhile has set Error already; it stays.
  AdvanceFrom(kNetOpen, kNetWaitLocal);
}

// Reading and clearing share one lock, so a handle goes to one caller only; 0 means there is
// nothing to cancel. When the completion comes first, pending is already false and OnOpen does not
// store the handle.
uint32_t ZEVNetPeer::TakeConnectHandle() {
  std::lock_guard lock(handleMutex_);
  uint32_t handle = connectPending_ ? connectHandle_ : 0;
  connectHandle_ = 0;
  connectPending_ = false;
  return handle;
}

// A Connect still under way is cancelled first, a host then ends its session, and the transport
// closes last. A failure skips the remaining steps and leaves Error instead of WaitGone.
void ZEVNetPeer::OnDisconnect() {
  uint32_t handle = TakeConnectHandle();
  if (handle != 0 && Failed(transport_->Cancel(handle), "CancelAsyncOperation")) return;
  if ((GetOptions() & kNetOptHost) != 0 && Failed(transport_->TerminateSession(), "TerminateSession")) return;
  if (Failed(Close(0), "Close")) return;
  AdvanceFrom(kNetDisconnect, kNetWaitGone);
}

namespace {

const char* DropText(plat::NetDropReason reason) {
  switch (reason) {
    case plat::NetDropReason::HelloTimeout:
      return "接続要求が時間内に届かない";
    case plat::NetDropReason::Displaced:
      return "接続待ちが満杯のため古い接続を閉じた";
    case plat::NetDropReason::BrokenFrame:
      return "フレーム長が不正";
    case plat::NetDropReason::FrameBeforeHello:
      return "接続要求の前のフレーム";
    case plat::NetDropReason::WrongApp:
      return "アプリケーションが違う";
    case plat::NetDropReason::WrongVersion:
      return "プロトコルのバージョンが違う";
    case plat::NetDropReason::SecondPeer:
      return "相手は接続済み";
    case plat::NetDropReason::UnknownFrame:
      return "不明なフレームを破棄";
    case plat::NetDropReason::PeerSilent:
      return "相手が応答しない";
  }
  return "";
}

}  // namespace

void ZEVNetPeer::LogDropped(const plat::NetEvent& event) {
  // A count of 0 keeps this drop out of the log; any other value is printed with the line.
  if (const uint32_t n = dropped_.Count())
    ZEV_LOG(LOG_ERROR_M, "通信の接続を破棄(peer=%s: %s, %u件目)", event.peer.c_str(), DropText(event.dropReason), n);
}

int32_t ZEVNetPeer::MessageHandler(const plat::NetEvent& event) {
  // A dropped connection or frame is only logged; the session's state stays as it is.
  if (event.type == plat::NetEventType::Dropped) {
    LogDropped(event);
    return plat::kNetOk;
  }
  if (event.type == plat::NetEventType::ConnectComplete) {
    // Connect's end clears its handle, so that leaving later cancels nothing.
    TakeConnectHandle();
    if (event.result < 0) {
      ZEV_LOG(4, "Connectに失敗(err=%08X)", static_cast<unsigned>(event.result));
      Fail(GetState());
    }
    SetLocalPlayer(event.player);
    return plat::kNetOk;
  }
  return ZEVNet::MessageHandler(event);
}

int32_t ZEVNetPeer::GetPeerInfo(uint32_t player, void* info, uint32_t* size) {
  return transport_->GetPeerInfo(player, info, size);
}

int32_t ZEVNetPeer::ReturnBuffer(uint32_t buffer) { return transport_->ReturnBuffer(buffer); }

int32_t ZEVNetPeer::SendTo(uint32_t player, const void* data, size_t size, uint32_t sendOptions) {
  // TCP is always guaranteed and in order; only the loopback choice matters.
  uint32_t flags = (sendOptions & kNetOptNoLoopback) != 0 ? uint32_t{plat::kNetSendNoLoopback} : 0u;
  return transport_->SendTo(player, data, size, flags);
}

int32_t ZEVNetPeer::Close(uint32_t) { return transport_->Close(); }

void ZEVNetPeer::OnCreated() { IdleWait(); }
void ZEVNetPeer::OnInit1() { AdvanceFrom(kNetInit1, kNetInit2); }
void ZEVNetPeer::OnInit2() { AdvanceFrom(kNetInit2, kNetInit3); }
void ZEVNetPeer::OnInit3() { AdvanceFrom(kNetInit3, kNetReady); }
void ZEVNetPeer::OnReady() { IdleWait(); }
void ZEVNetPeer::OnWaitLocal() {
  if (WaitForLocal(true)) AdvanceFrom(kNetWaitLocal, kNetConnected);
}
void ZEVNetPeer::OnConnected() { AdvanceFrom(kNetConnected, kNetSession); }
void ZEVNetPeer::OnSession() { IdleWait(); }
void ZEVNetPeer::OnWaitGone() {
  if (WaitForLocal(false)) AdvanceFrom(kNetWaitGone, kNetClosed);
}
void ZEVNetPeer::OnClosed() {
  DropQueue();
  AdvanceFrom(kNetClosed, kNetReady);
}
void ZEVNetPeer::OnError() { IdleWait(); }
// The queue is dropped only after WaitForLocal(false) has succeeded; otherwise this handler does
// not move on to Ready.
void ZEVNetPeer::OnRecover() {
  if (!WaitForLocal(false)) return;
  DropQueue();
  AdvanceFrom(kNetRecover, kNetReady);
}
