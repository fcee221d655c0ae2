/*
 * Checks the process-wide event queue from both ends: several threads post while the test thread
 * takes messages out, and a pump feeds the queue when it is empty. The queue is static state
 * shared by the tests, so each begins with Clear, and the pump is taken out again after use.
 */
#include "platform/common/EventQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/common/WindowMessages.h"

namespace {

TEST(EventQueue, PostsFromOtherThreadsArriveInOrderAndQuitEndsGetting) {
  plat::EventQueue::Clear();
  EXPECT_FALSE(plat::EventQueue::Peek());
  constexpr int kThreads = 4, kEach = 1000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) plat::EventQueue::Post(plat::kMsgUser + 1, uintptr_t(t), i);
    });
  // Order is promised per posting thread only, so each has its own last value; -1 makes 0 the
  // first one expected.
  std::vector<intptr_t> last(kThreads, -1);
  plat::Message m{};
  for (int n = 0; n < kThreads * kEach; ++n) {
    ASSERT_EQ(plat::EventQueue::Get(m), 1);  // waits for the posters
    ASSERT_EQ(m.message, plat::kMsgUser + 1);
    EXPECT_EQ(m.lParam, last[m.wParam] + 1);
    last[m.wParam] = m.lParam;
  }
  for (auto& th : threads) th.join();
  plat::EventQueue::PostQuit(3);
  // Peek leaves the quit message in place, so the Get after it still returns 0 and hands over the
  // exit code 3 in wParam.
  EXPECT_TRUE(plat::EventQueue::Peek());
  EXPECT_EQ(plat::EventQueue::Get(m), 0);
  EXPECT_EQ(m.wParam, 3u);
}

int pumped = 0;

TEST(EventQueue, PumpFeedsDeviceEvents) {
  plat::EventQueue::Clear();
  pumped = 0;
  plat::EventQueue::SetPump([] {
    // The calls see 0, 1 and 2, so only the third posts. Get must therefore go on pumping while
    // the queue is empty.
    if (pumped++ == 2) plat::EventQueue::Post(plat::kMsgClose, 0, 0);
  });
  plat::Message m{};
  EXPECT_EQ(plat::EventQueue::Get(m), 1);
  EXPECT_EQ(m.message, plat::kMsgClose);
  plat::EventQueue::SetPump(nullptr);
}

}  // namespace
