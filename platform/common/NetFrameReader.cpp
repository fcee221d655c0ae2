/*
 * Turns a byte stream cut at arbitrary points into whole frames, and frames into bytes. Feed
 * switches between TakeHead and TakeBody until the input is used up, and finished frames wait in
 * done_ until Next moves them out. After a bad length broken_ stays set and Feed takes nothing
 * more.
 */
#include "platform/common/NetFrameReader.h"

#include <algorithm>
#include <cstring>

#include "platform/common/ByteOrder.h"

namespace plat {

namespace {
constexpr size_t kHeadSize = 8;
constexpr size_t kTypeSize = 4;
constexpr size_t kFirstReserve = 1u << 20;
}  // namespace

bool NetFrameReader::Feed(const uint8_t* data, size_t size) {
  while (size > 0 && !broken_) {
    size_t used = headFill_ < kHeadSize ? TakeHead(data, size) : TakeBody(data, size);
    data += used;
    size -= used;
  }
  return !broken_;
}

size_t NetFrameReader::TakeHead(const uint8_t* data, size_t size) {
  size_t used = std::min(size, kHeadSize - headFill_);
  std::memcpy(head_ + headFill_, data, used);
  headFill_ += used;
  if (headFill_ < kHeadSize) return used;
  uint32_t length = LoadLE32(head_);
  // The length counts the type, so 4 means an empty body, and the subtraction below cannot wrap.
  if (length < kTypeSize || length > maxFrame_) {
    broken_ = true;
    return used;
  }
  current_.type = LoadLE32(head_ + 4);
  current_.body.clear();
  bodySize_ = length - kTypeSize;
  current_.body.reserve(std::min(bodySize_, kFirstReserve));
  // An empty body has no bytes to wait for, so the frame is finished here and not at the next
  // input.
  if (bodySize_ == 0) TakeBody(data, 0);
  return used;
}

size_t NetFrameReader::TakeBody(const uint8_t* data, size_t size) {
  size_t used = std::min(size, bodySize_ - current_.body.size());
  current_.body.insert(current_.body.end(), data, data + used);
  if (current_.body.size() == bodySize_) {
    done_.push_back(std::move(current_));
    current_ = NetFrame{};
    headFill_ = 0;
    bodySize_ = 0;
  }
  return used;
}

bool NetFrameReader::Next(NetFrame& frame) {
  if (doneFront_ == done_.size()) return false;
  frame = std::move(done_[doneFront_++]);
  if (doneFront_ == done_.size()) {
    done_.clear();
    doneFront_ = 0;
  }
  return true;
}

void AppendNetFrame(std::vector<uint8_t>& out, uint32_t type, const void* body, size_t size) {
  uint8_t head[kHeadSize];
  StoreLE32(head, static_cast<uint32_t>(size + kTypeSize));
  StoreLE32(head + 4, type);
  out.insert(out.end(), head, head + kHeadSize);
  const auto* bytes = static_cast<const uint8_t*>(body);
  if (size > 0) out.insert(out.end(), bytes, bytes + size);
}

}  // namespace plat
