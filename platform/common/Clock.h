#pragma once
#include <cstdint>

namespace plat {

// Milliseconds since an arbitrary start, truncated to 32 bits: it wraps
// after about 49 days and callers compare with unsigned differences.
uint32_t MsClock();

// Tests freeze the clock at a value of their choosing; SleepMs then advances
// the frozen clock instead of waiting, so loops that sleep can be counted.
void SetFakeClock(uint32_t ms);
void UseRealClock();

void SleepMs(uint32_t ms);

// The 1 ms timer resolution: nothing to do on this platform, so it always
// succeeds, except when a test asks it to fail.
bool TimerBegin();
void TimerEnd();
void SetTimerBeginFails(bool fails);

}  // namespace plat
