#pragma once
#include <cstdint>

// The world value Phase of a game.
enum TurnPhase : int32_t {
  PhaseNewGame = 0,
  PhaseStartTurn = 1,
  PhasePlanning = 2,
  PhaseResolution = 3,
  PhaseEndTurn = 4,
  PhaseGameOver = 5,
};
