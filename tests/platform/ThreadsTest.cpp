#include "platform/common/Threads.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The memory pools take their lock only once this is false, so it must turn
// false before a second thread runs and stay false after it has ended.
TEST(Threads, NotSingleThreadedOnceASecondThreadHasRun) {
  bool seenInside = true;
  std::thread([&] { seenInside = plat::SingleThreaded(); }).join();
  EXPECT_FALSE(seenInside);
  EXPECT_FALSE(plat::SingleThreaded());
}

}  // namespace
