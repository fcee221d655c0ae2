/*
 * Builds a player from the information block that the net object delivers in two calls, the first
 * for its size and the second for its content.
 */
#include "engine/net/ZEVNetPlayer.h"

#include "engine/core/ZEVLog.h"
#include "engine/net/ZEVNet.h"
#include "platform/common/ByteOrder.h"

namespace {
// An information block never needs more; a larger size is not believed.
constexpr uint32_t kMaxInfoSize = 4096;
}  // namespace

std::unique_ptr<ZEVNetPlayer> ZEVNetPlayer::Create(ZEVNet& net, uint32_t id) {
  uint32_t size = 0;
  int32_t result = net.GetPeerInfo(id, nullptr, &size);
  // The call without a buffer has to answer "too small"; even a success is refused, since it gives
  // no size to rely on.
  if (result != plat::kNetErrBufferTooSmall || size < plat::kNetPeerInfoSize || size > kMaxInfoSize) {
    ZEV_LOG(3, "GetPlayerInfoに失敗(err=%08X)", static_cast<unsigned>(result));
    return nullptr;
  }
  std::vector<uint8_t> info(size, 0);
  // The block starts with its structure size in little-endian form, which may be less than the
  // bytes allocated.
  plat::StoreLE32(info.data(), plat::kNetPeerInfoSize);
  result = net.GetPeerInfo(id, info.data(), &size);
  if (result != plat::kNetOk) {
    ZEV_LOG(3, "GetPlayerInfoに失敗(err=%08X)", static_cast<unsigned>(result));
    return nullptr;
  }
  return std::unique_ptr<ZEVNetPlayer>(new ZEVNetPlayer(id, std::move(info)));
}
