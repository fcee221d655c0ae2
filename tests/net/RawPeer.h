#pragma once
// A bare TCP client for speaking to a session by hand: well-formed hellos
// and data frames, or whatever bytes a hostile peer might send.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/NetTransport.h"

class RawPeer {
 public:
  explicit RawPeer(uint16_t port);
  ~RawPeer();
  bool Connected() const { return fd_ >= 0; }
  bool SendBytes(const std::vector<uint8_t>& bytes);
  // Sends without blocking; how many bytes went out.
  size_t SendSome(const uint8_t* data, size_t size);
  void SendFrame(uint32_t type, const std::vector<uint8_t>& body);
  void SendHello(const plat::NetAppId& app, uint32_t version = 1);
  // Reads one frame, waiting up to 30 s; false on EOF, error or time-out.
  bool ReadFrame(uint32_t& type, std::vector<uint8_t>& body);
  // True once the other side has closed the connection (EOF or reset).
  bool WaitClosed();

 private:
  bool ReadExact(uint8_t* at, size_t size);
  int fd_ = -1;
};

// A socket that listens on a free loopback port and never accepts: the
// kernel completes connections to it, but nothing ever answers.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  uint16_t Port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};
