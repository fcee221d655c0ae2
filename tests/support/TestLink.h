#pragma once
// Game links for the tests: messages handed in and sent kept in queues, and
// (SocketLink) the same over one end of a socket pair to another process.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/app/GameLink.h"

class TestLink : public GameLink {
 public:
  void Send(const std::vector<uint8_t>& message, bool noLoopback) override;
  // Decodes the queued messages as the network object does.
  GameReceive ReceiveGame(const GameReceiver& receiver, GameMessage* out) override;
  size_t PlayerCount() override { return players; }

  std::deque<std::vector<uint8_t>> incoming;
  std::vector<std::vector<uint8_t>> sent;
  size_t players = 2;

 protected:
  // A sent message on its way to the peer; fresh messages join `incoming`.
  virtual void Forward(const std::vector<uint8_t>& /*message*/) {}
  virtual void Pump() {}
};

// Frames of a 32-bit little-endian length and the message over a stream
// socket, written and read without blocking. An empty frame says the peer
// has finished and needs nothing more.
class SocketLink : public TestLink {
 public:
  explicit SocketLink(int fd);
  ~SocketLink() override;

  size_t PlayerCount() override;
  // Sends the finished frame, writes out everything and waits (at most the
  // deadline) for the peer's finished frame.
  bool Finish(int timeoutMs);
  // Waits until the socket can be read or written, at most ms.
  void Wait(int ms);

 protected:
  void Forward(const std::vector<uint8_t>& message) override;
  void Pump() override;

 private:
  void Flush();

  int fd_;
  std::string out_;
  std::string in_;
  bool closed_ = false;
  bool peerFinished_ = false;
};
