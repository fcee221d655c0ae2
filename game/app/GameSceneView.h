#pragma once
// The game scene's side of a running game's notifications: the sound
// effects; the main screen's panels, reports and message window join here
// when the screen is built.
#include "engine/sound/ZEVMusic.h"
#include "game/app/GameView.h"

class GameSceneView : public GameView {
 public:
  void PlaySound(uint32_t number) override { ZEVMusic::GetInstance().Play(number); }
};
