#pragma once
#include <cstdint>

// What a widget reports to its ancestors and the application.
enum UIEventCode : int32_t {
  kUIEvMouseEnter = 1,
  kUIEvMouseLeave = 2,
  kUIEvMouseMove = 3,
  kUIEvLButtonDown = 4,
  kUIEvLButtonUp = 5,
  kUIEvLClick = 6,
  kUIEvRButtonDown = 7,
  kUIEvRButtonUp = 8,
  kUIEvRClick = 9,
  kUIEvSetFocus = 10,
  kUIEvKillFocus = 11,
  kUIEvWheelUp = 12,
  kUIEvWheelDown = 13,
  kUIEvKeyDown = 14,
  kUIEvChar = 15,
  kUIEvDrag = 16,
};

// Bit k enables the event of code k; every code is enabled at construction.
constexpr uint32_t kUIEventMaskAll = 0x1FFFF;
