#pragma once
// The player's event queue, filled from the audio thread and drained by the
// main thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/common/Music.h"

namespace plat {

class MusicEventQueue {
 public:
  void SetNotify(std::function<void()> notify);
  // Queues the event and calls the notify function (outside the lock).
  void Push(const MusicEvent& event);
  bool Pop(int timeoutMs, MusicEvent* event);

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<MusicEvent> events_;
  std::function<void()> notify_;
};

}  // namespace plat
