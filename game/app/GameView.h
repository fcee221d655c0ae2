#pragma once
// What a running game tells the screen. Every operation does nothing here,
// so an object of this class itself serves when there is no screen (tests,
// tools).
#include <cstdint>
#include <string>

#include "engine/core/ZEVBase.h"

class GameView : public ZEVBase {
 public:
  ~GameView() override = default;

  virtual void SetLocalSide(int32_t /*side*/) {}
  virtual void UpdateStatusPanel() {}
  virtual void UpdatePowerPanel() {}
  virtual void UpdateMapColor() {}
  // The turn's report records become report entries.
  virtual void BuildReports() {}
  virtual void UpdatePartyWarning() {}
  // Off enables the end-turn button again.
  virtual void SetTurnEnded(bool /*ended*/) {}
  // A finished line for the message window; never used as a format.
  virtual void ShowNotice(const std::string& /*text*/) {}
  virtual void PlaySound(uint32_t /*number*/) {}
};
