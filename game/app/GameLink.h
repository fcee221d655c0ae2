#pragma once
// The game's way to the peer of a network game: the network object in the
// game, a test link between two processes in the tests.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "game/app/Network.h"

class GameLink : public ZEVBase {
 public:
  ~GameLink() override = default;

  // To every player, guaranteed; the own machine gets a copy unless
  // noLoopback. Nothing is sent while no session runs.
  virtual void Send(const std::vector<uint8_t>& message, bool noLoopback) = 0;
  // The next game message that passes its checks (others are dropped); a
  // plan that fails them is BadPlan.
  virtual GameReceive ReceiveGame(const GameReceiver& receiver, GameMessage* out) = 0;
  // Players in the session, this machine included; 0 when none runs.
  virtual size_t PlayerCount() = 0;
};
