#pragma once
#include <cstdint>

// Who plans a god's turns; the game scene sets it after the scenario load.
enum GodController : int32_t {
  ControllerNone = 0,
  ControllerLocal = 1,
  ControllerRemote = 2,
  ControllerComputer = 3,
};
