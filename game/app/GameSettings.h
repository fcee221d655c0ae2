#pragma once
// What set-up decided for a game: who plays it, the local player's side and
// the option bits.
#include <cstdint>

#include "game/rules/GameOptions.h"

enum PlayMode : int32_t {
  PlayLocal = 0,  // against the computer on this machine
  PlayHost = 1,   // network game, this machine hosts
  PlayJoin = 2,   // network game, this machine joined
};

struct GameSettings {
  PlayMode playMode = PlayLocal;
  int32_t localSide = 1;  // 1 or 2; the local player's god has the same number
  GameOptions options = 0;
};
