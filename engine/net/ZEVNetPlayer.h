#pragma once
// One player of the session: its ID and the information block the
// transport hands out for it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ZEVBase.h"

class ZEVNet;

class ZEVNetPlayer : public ZEVBase {
 public:
  // Fetches the player's information with the two-call protocol; null (and
  // a log line) when the transport will not give it or gives a size that
  // cannot hold the block.
  static std::unique_ptr<ZEVNetPlayer> Create(ZEVNet& net, uint32_t id);

 private:
  ZEVNetPlayer(uint32_t id, std::vector<uint8_t> info) : id_(id), info_(std::move(info)) {}
  uint32_t id_;
  std::vector<uint8_t> info_;
};
