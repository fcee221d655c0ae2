/*
 * Passes events between threads under one mutex, with Pop sleeping until Push signals or the time
 * runs out.
 */
#include "platform/common/MusicEventQueue.h"

namespace plat {

void MusicEventQueue::SetNotify(std::function<void()> notify) {
  std::lock_guard lock(mutex_);
  notify_ = std::move(notify);
}

void MusicEventQueue::Push(const MusicEvent& event) {
  std::function<void()> notify;
  {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
    notify = notify_;
  }
  ready_.notify_all();
  // Runs on a copy taken under the lock, so the callback may itself call Pop or SetNotify.
  if (notify) notify();
}

bool MusicEventQueue::Pop(int timeoutMs, MusicEvent* event) {
  std::unique_lock lock(mutex_);
  if (!ready_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !events_.empty(); })) return false;
  *event = events_.front();
  events_.pop_front();
  return true;
}

}  // namespace plat
