#include <gtest/gtest.h>

#include "engine/net/ZEVNetPeer.h"
#include "game/app/Network.h"
#include "tests/support/ScopedEngine.h"

namespace {

// A transport whose host announces its player at once and whose player
// information has whatever size the test says.
class InfoSizeTransport : public plat::NetTransport {
 public:
  explicit InfoSizeTransport(uint32_t infoSize) : infoSize_(infoSize) {}
  int32_t Initialize(plat::NetEventSink* sink) override {
    sink_ = sink;
    return plat::kNetOk;
  }
  int32_t Host(const plat::NetAppId&, uint16_t, uintptr_t context) override {
    plat::NetEvent created{plat::NetEventType::CreatePlayer};
    created.player = 7;
    created.context = context;
    sink_->OnNetEvent(created);
    return plat::kNetOk;
  }
  int32_t Connect(const plat::NetAppId&, const std::string&, uint16_t, uint32_t*) override {
    return plat::kNetErrFailed;
  }
  int32_t Cancel(uint32_t) override { return plat::kNetOk; }
  int32_t TerminateSession() override { return plat::kNetOk; }
  int32_t SendTo(uint32_t, const void*, size_t, uint32_t) override { return plat::kNetOk; }
  int32_t ReturnBuffer(uint32_t) override { return plat::kNetOk; }
  int32_t GetPeerInfo(uint32_t, void* info, uint32_t* size) override {
    if (info == nullptr || *size < infoSize_) {
      *size = infoSize_;
      return plat::kNetErrBufferTooSmall;
    }
    return plat::kNetOk;
  }
  int32_t Close() override { return plat::kNetOk; }
  uint16_t BoundPort() const override { return 0; }

 private:
  uint32_t infoSize_;
  plat::NetEventSink* sink_ = nullptr;
};

}  // namespace

// A player whose information block could not hold its own header, or is
// past any sensible size, is not entered; the session goes on.
TEST(ZEVNetPlayer, OnlyBelievableInformationSizesEnterThePlayer) {
  ScopedEngine engine;
  struct Case {
    uint32_t size;
    size_t players;
  };
  for (Case c : {Case{0, 0}, Case{3, 0}, Case{23, 0}, Case{24, 1}, Case{200, 1}, Case{1u << 30, 0}}) {
    ZEVNetPeer peer(Network::kAppId, 0, std::make_unique<InfoSizeTransport>(c.size));
    peer.SetOptions(kNetOptHost);
    peer.SetState(kNetOpen);
    peer.Step();
    EXPECT_EQ(peer.GetState(), kNetWaitLocal) << c.size;
    EXPECT_EQ(peer.GetPlayerCount(), c.players) << c.size;
  }
}
