/*
 * Keeps one locked queue that posting threads fill and the main loop empties. Peek and Get first
 * run the pump, which may post, and only then look at the messages. Messages leave in the order
 * they were posted, the quit message included.
 */
#include "platform/common/EventQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/common/WindowMessages.h"

namespace plat {
namespace {

struct Queue {
  std::mutex lock;
  std::condition_variable arrived;
  std::deque<Message> messages;
  EventQueue::Pump pump = nullptr;
};

Queue& TheQueue() {
  static Queue q;
  return q;
}

void RunPump() {
  EventQueue::Pump pump;
  {
    std::lock_guard<std::mutex> hold(TheQueue().lock);
    // Copied under the lock but called after its release: the pump posts messages, and taking this
    // non-recursive mutex twice on one thread would deadlock.
    pump = TheQueue().pump;
  }
  if (pump) pump();
}

}  // namespace

bool EventQueue::Peek() {
  RunPump();
  std::lock_guard<std::mutex> hold(TheQueue().lock);
  return !TheQueue().messages.empty();
}

int EventQueue::Get(Message& out) {
  Queue& q = TheQueue();
  while (true) {
    RunPump();
    std::unique_lock<std::mutex> hold(q.lock);
    if (q.messages.empty()) {
      // With a pump, device events arrive without a notification, so the
      // wait is short; posted messages wake it at once.
      if (q.pump)
        q.arrived.wait_for(hold, std::chrono::milliseconds(5));
      else
        q.arrived.wait(hold, [&] { return !q.messages.empty(); });
      // Leaving the pass releases the lock, so the pump can post on the next one. An early or
      // timed-out wake does no harm, since the queue is tested again.
      continue;
    }
    out = q.messages.front();
    q.messages.pop_front();
    return out.message == kMsgQuit ? 0 : 1;
  }
}

void EventQueue::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Queue& q = TheQueue();
  {
    std::lock_guard<std::mutex> hold(q.lock);
    q.messages.push_back(Message{message, wParam, lParam});
  }
  q.arrived.notify_one();
}

// The exit code travels in wParam.
void EventQueue::PostQuit(int exitCode) { Post(kMsgQuit, uintptr_t(exitCode), 0); }

void EventQueue::Clear() {
  std::lock_guard<std::mutex> hold(TheQueue().lock);
  TheQueue().messages.clear();
}

void EventQueue::SetPump(Pump pump) {
  std::lock_guard<std::mutex> hold(TheQueue().lock);
  TheQueue().pump = pump;
}

}  // namespace plat
