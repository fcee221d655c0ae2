#pragma once
// The frame every planning window of the game screen shares: the popup the
// window has open, opening and closing its UI by its model number, and the
// conventions of the windows' refreshes and events. A window is a thin
// controller over one UI: it finds its widgets by ID, keeps no rule data
// across frames (the shown hero, party or entry is looked up again every
// time) and changes the plan only through the rules' checks and operations.
#include <cstdint>

#include "engine/core/ZEVBase.h"

class BasePopup;
class Interface;
class ZEVUI;

class BaseWnd : public ZEVBase {
 public:
  // The main screen owns the window; modelNo is the UI model it opens,
  // whose top widget carries the same number as its ID.
  BaseWnd(Interface& screen, uint32_t modelNo);
  ~BaseWnd() override = default;
  BaseWnd(const BaseWnd&) = delete;
  BaseWnd& operator=(const BaseWnd&) = delete;

  // Opens the UI (or takes the one already open), moves its left top corner
  // to (x, y) and refreshes.
  virtual void Open(int32_t x, int32_t y);
  // Closes the UI; its popup stays to the window stack and the window.
  virtual void Close();
  // Rebuilds every text, state bit and row of the open UI from the rules.
  virtual void Refresh() = 0;
  // Non-zero when the event is consumed.
  virtual int OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) = 0;

  // Closes the popup that is open, then opens the given one at (x, y).
  void OpenPopup(int32_t x, int32_t y, BasePopup* popup);
  void ClosePopup();

  // The window's open UI, or null.
  ZEVUI* FindOpenUI() const;
  uint32_t ModelNo() const { return modelNo_; }

  // The open popup, null when none.
  BasePopup* Popup = nullptr;

 protected:
  Interface& screen_;

 private:
  uint32_t modelNo_;
};
