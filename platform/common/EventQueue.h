#pragma once
#include <cstdint>

namespace plat {

struct Message {
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};

// The program's one window-message queue. Any thread may post; the main
// thread peeks and gets. The display backend installs a pump that turns
// its pending device events into messages (called from Peek and Get on the
// main thread); the headless backend has none, so only posted messages
// arrive.
class EventQueue {
 public:
  // True when a message is waiting (it stays in the queue).
  static bool Peek();
  // Takes the next message, waiting for one; 0 when it is the quit
  // message, 1 otherwise.
  static int Get(Message& out);
  static void Post(uint32_t message, uintptr_t wParam, intptr_t lParam);
  static void PostQuit(int exitCode);
  // Drops every waiting message (a new run of the loop starts clean).
  static void Clear();

  using Pump = void (*)();
  static void SetPump(Pump pump);
};

}  // namespace plat
