#pragma once
#include <cstdint>

// Where the window is and whether it is active, as the window messages
// report it.
struct ZEVWindowPlace {
  int32_t x = 0;
  int32_t y = 0;
  bool active = false;
};

// The rules of the window procedure after the application has seen a
// message and answered `result`: the move, size and activation messages
// update `place` and return `result` as it is; for any other message a
// result above 0 asks for the window's default processing (`*useDefault`
// set), otherwise `result` stands.
intptr_t ZEVWindowProc(ZEVWindowPlace& place, uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t result,
                       bool* useDefault);
