#pragma once
// Splits a byte stream into frames: u32 length (of type and body), u32 type,
// body. The length is checked against the cap before anything is reserved,
// and the body grows only as its bytes arrive, so a peer cannot make us
// allocate more than it actually sends.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct NetFrame {
  uint32_t type = 0;
  std::vector<uint8_t> body;
};

class NetFrameReader {
 public:
  explicit NetFrameReader(size_t maxFrame) : maxFrame_(maxFrame) {}
  // Takes bytes from the stream; false once the stream is broken (a length
  // under 4 or over the cap), after which the connection must be dropped.
  bool Feed(const uint8_t* data, size_t size);
  // Moves the oldest complete frame out; false when none is complete.
  bool Next(NetFrame& frame);
  bool Broken() const { return broken_; }
  void SetMaxFrame(size_t maxFrame) { maxFrame_ = maxFrame; }

 private:
  size_t TakeHead(const uint8_t* data, size_t size);
  size_t TakeBody(const uint8_t* data, size_t size);

  size_t maxFrame_;
  bool broken_ = false;
  uint8_t head_[8] = {};
  size_t headFill_ = 0;
  size_t bodySize_ = 0;
  NetFrame current_;
  std::vector<NetFrame> done_;
  size_t doneFront_ = 0;
};

// Appends one frame (head and body) to a byte stream.
void AppendNetFrame(std::vector<uint8_t>& out, uint32_t type, const void* body, size_t size);

}  // namespace plat
