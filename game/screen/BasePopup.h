#pragma once
// A chooser that a planning window (or the set-up scene) opens beside one
// of its buttons: a top-level UI of its own, not a window of the main
// screen's stack. The owner handles the click that ends it.
#include <cstdint>

#include "engine/core/ZEVBase.h"

class ZEVUI;

class BasePopup : public ZEVBase {
 public:
  ~BasePopup() override = default;

  virtual void Open(int32_t x, int32_t y) = 0;
  virtual void Close() = 0;
  virtual void Clear() = 0;

 protected:
  // The open box of the model (opened in front when there is none), moved
  // to (x, y) and kept inside the client area on the right and bottom.
  static ZEVUI* PlaceBox(uint32_t model, int32_t x, int32_t y);
  static void CloseBox(uint32_t model);
};
