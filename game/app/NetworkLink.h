/*
 * Forwards each call to the one Network object, so a link holds no state of its own.
 */
#pragma once
// The game link over the program's network object.
#include "game/app/GameLink.h"

class NetworkLink : public GameLink {
 public:
  void Send(const std::vector<uint8_t>& message, bool noLoopback) override {
    Network::GetInstance().Send(message, noLoopback);
  }
  GameReceive ReceiveGame(const GameReceiver& receiver, GameMessage* out) override {
    return Network::GetInstance().ReceiveGame(receiver, out);
  }
  // Outside a running session the count is 0, whatever the peer holds.
  size_t PlayerCount() override {
    Network& network = Network::GetInstance();
    return network.State() == kNetSession ? network.PlayerCount() : 0;
  }
};
