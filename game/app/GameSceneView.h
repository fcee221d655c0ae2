#pragma once
// The game scene's side of a running game's notifications: the sound
// effects, and everything else for the main screen once the scene has built
// it (before that, and after it is gone, the rest goes nowhere).
#include "engine/sound/ZEVMusic.h"
#include "game/app/GameView.h"
#include "game/screen/Interface.h"

class GameSceneView : public GameView {
 public:
  void SetScreen(Interface* screen) { screen_ = screen; }

  void SetLocalSide(int32_t side) override {
    if (screen_) screen_->LocalGod = uint32_t(side);
  }
  void UpdateStatusPanel() override {
    if (screen_) screen_->UpdateStatusPanel();
  }
  void UpdatePowerPanel() override {
    if (screen_) screen_->UpdatePowerPanel();
  }
  void UpdateMapColor() override {
    if (screen_) screen_->UpdateMapColor();
  }
  void BuildReports() override {
    if (screen_) screen_->BuildReports();
  }
  void UpdatePartyWarning() override {
    if (screen_) screen_->UpdatePartyWarning();
  }
  void SetTurnEnded(bool ended) override {
    if (screen_) screen_->SetTurnEnded(ended);
  }
  void ShowNotice(const std::string& text) override {
    if (screen_) screen_->ShowNotice(text);
  }
  void PlaySound(uint32_t number) override { ZEVMusic::GetInstance().Play(number); }

 private:
  Interface* screen_ = nullptr;
};
