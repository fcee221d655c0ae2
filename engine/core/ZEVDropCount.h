#pragma once
// A count of dropped inputs from outside (messages, frames, connections) that
// says which of them to log: the first 16 in full, then every 1000th, so a
// peer that sends nothing but garbage cannot fill the disk with the log. It
// may be counted from any thread.
#include <atomic>
#include <cstdint>

class ZEVDropCount {
 public:
  static constexpr uint32_t kLoggedInFull = 16;
  static constexpr uint32_t kLogInterval = 1000;

  // Counts one drop: its number when it is to be logged, else 0.
  uint32_t Count() {
    const uint32_t n = count_.fetch_add(1) + 1;
    return n <= kLoggedInFull || n % kLogInterval == 0 ? n : 0;
  }

 private:
  std::atomic<uint32_t> count_{0};
};
