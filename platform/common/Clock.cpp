/*
 * Serves time and sleep from the system's monotonic clock, or from a settable counter that
 * sleeping moves forward.
 */
#include "platform/common/Clock.h"

#include <atomic>
#include <ctime>

namespace plat {
namespace {
std::atomic<bool> fakeClock{false};
std::atomic<uint32_t> fakeNow{0};
std::atomic<bool> timerFails{false};
}  // namespace

uint32_t MsClock() {
  if (fakeClock.load()) return fakeNow.load();
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
  return uint32_t(ms);
}

void SetFakeClock(uint32_t ms) {
  // The value goes in before the switch, so a reader that sees the fake clock on never gets an
  // older time.
  fakeNow.store(ms);
  fakeClock.store(true);
}

void UseRealClock() { fakeClock.store(false); }

void SleepMs(uint32_t ms) {
  if (fakeClock.load()) {
    fakeNow.fetch_add(ms);
    return;
  }
  timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
  // An interrupted nanosleep writes the remaining time back into ts, so the loop sleeps only the
  // rest.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

bool TimerBegin() { return !timerFails.load(); }

void TimerEnd() {}

void SetTimerBeginFails(bool fails) { timerFails.store(fails); }

}  // namespace plat
