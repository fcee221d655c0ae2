/*
 * Steps the peer session through its states and filters the messages it queues. Host and Join both
 * go through Drive, which does one step for the current state and must be called again until it
 * returns 1. The two receive methods pull messages one at a time through ReceiveNext into the
 * shared buffer received_, have NetMessage check them, and log the ones that fail.
 */
#include "game/app/Network.h"

#include <cstdlib>
#include <string>

#include "engine/core/ZEVLog.h"
#include "platform/common/ByteOrder.h"

const plat::NetAppId Network::kAppId = {0x7A, 0x3C, 0x19, 0xE4, 0x52, 0x0B, 0x4D, 0x8F,
                                        0xA1, 0x66, 0x2E, 0xC7, 0x90, 0x15, 0xD8, 0x3B};

namespace {

// The whole text must be a number from 0 to 65535: "4000" is taken, while "4000x" and "70000" give
// the default port.
uint16_t PortSetting() {
  const char* text = std::getenv("TARVO_NET_PORT");
  if (text == nullptr || *text == '\0') return kNetDefaultPort;
  char* end = nullptr;
  long port = std::strtol(text, &end, 10);
  return *end == '\0' && port >= 0 && port <= 65535 ? static_cast<uint16_t>(port) : kNetDefaultPort;
}

}  // namespace

// The port setting is read once, on the first call; a later change of the environment has no
// effect.
Network& Network::GetInstance() {
  static Network instance(PortSetting());
  return instance;
}

Network::Network(uint16_t port, std::unique_ptr<plat::NetTransport> transport)
    : peer_(std::make_unique<ZEVNetPeer>(kAppId, port, std::move(transport))) {}

Network::~Network() = default;

// Only kNetSession returns 1. States without a case need no push from here and are just waited out
// by calling again.
int32_t Network::Drive(bool host) {
  switch (peer_->GetState()) {
    case kNetCreated:
      peer_->Start();
      return 0;
    case kNetReady:
      if (host) {
        // The host flag is added to the options already set, before the session opens.
        peer_->SetOptions(peer_->GetOptions() | kNetOptHost);
        peer_->SetState(kNetOpen);
      } else {
        peer_->Connect(hostAddress_);
      }
      return 0;
    case kNetSession:
      return 1;
    case kNetError:
      peer_->Close(0);
      peer_->SetState(kNetRecover);
      return 0;
    default:
      return 0;
  }
}

int32_t Network::Host() { return Drive(true); }

int32_t Network::Join() { return Drive(false); }

// A running session is only asked to disconnect here; the 1 comes from a later call that finds
// kNetReady.
int32_t Network::Reset() {
  switch (peer_->GetState()) {
    case kNetCreated:
      peer_->Start();
      return 0;
    case kNetSession:
      peer_->SetState(kNetDisconnect);
      return 0;
    case kNetReady:
      return 1;
    default:
      return 0;
  }
}

void Network::Send(const void* data, size_t size, bool noLoopback) {
  // Outside a session the message is dropped without a log line and is not kept for later.
  if (peer_->GetState() != kNetSession) return;
  peer_->SendTo(0, data, size, kNetOptGuaranteed | (noLoopback ? kNetOptNoLoopback : 0u));
}

bool Network::ReceiveNext() {
  size_t size = 0;
  if (!peer_->PeekSize(&size)) return false;
  received_.assign(size, 0);
  return peer_->Receive(received_.data(), size) == 1;
}

bool Network::ReceiveSetup(const SetupReceiver& receiver, SetupMessage* out) {
  while (ReceiveNext()) {
    uint32_t kind = NetMessage::KindOf(received_.data(), received_.size());
    // No game message belongs before the start: the set-up stops taking
    // messages once the start is taken, so whatever comes sooner is dropped.
    NetMsgError error = kind == kNetMsgGame ? NetMsgError::WrongKind
                                            : NetMessage::ReadSetup(received_.data(), received_.size(), receiver, out);
    if (error == NetMsgError::None) return true;
    LogDropped(kind, error);
  }
  return false;
}

GameReceive Network::ReceiveGame(const GameReceiver& receiver, GameMessage* out) {
  // Set-up messages still queued from before the start are skipped without a log line.
  while (ReceiveNext()) {
    uint32_t kind = NetMessage::KindOf(received_.data(), received_.size());
    if (kind == kNetMsgSetup) continue;
    NetMsgError error = NetMessage::ReadGame(received_.data(), received_.size(), receiver, out);
    if (error == NetMsgError::None) return GameReceive::Message;
    LogDropped(kind, error);
    // The message type lies at offset 8, behind the two 4-byte head fields, so 12 bytes must be
    // there before it is read. A failed chat message only costs a log line and the loop goes on.
    bool plan = kind == kNetMsgGame && received_.size() >= 12 && plat::LoadLE32(received_.data() + 8) == kGamePlan;
    if (plan) return GameReceive::BadPlan;
  }
  return GameReceive::None;
}

void Network::LogDropped(uint32_t kind, NetMsgError error) {
  // A count of 0 means that this drop gets no log line.
  if (const uint32_t n = dropped_.Count())
    ZEV_LOG(LOG_ERROR_M, "受信メッセージを破棄(kind=%u: %s, %u件目)", kind, NetMessage::ErrorText(error), n);
}
