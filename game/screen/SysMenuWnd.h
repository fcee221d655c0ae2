#pragma once
// The system menu: saves the game under a typed name (resource text 144),
// and goes back to the title or quits after a question. Both leave through
// a request carried out after the event that asked, so nothing of the game
// screen runs on after it is gone.
#include <cstdint>

#include "game/screen/BaseWnd.h"
#include "game/screen/YesnoPopup.h"

class SysMenuWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 63;

  // The question asked last.
  enum : uint32_t { kAskTitle = 0, kAskQuit = 1 };

  explicit SysMenuWnd(Interface& screen);

  void Refresh() override;

  uint32_t Question = kAskTitle;
  YesnoPopup QuestionPopup;

 private:
  int OnClick(ZEVUI* ui) override;
  void Save();
  void Ask(const ZEVUI* button, uint32_t question);
  void Answer();
};
