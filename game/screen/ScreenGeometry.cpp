/*
 * Asks the ZEVWindow singleton anew on each call and stores nothing, so callers get the current
 * values.
 */
#include "game/screen/ScreenGeometry.h"

#include "engine/graphics/ZEVWindow.h"

int32_t ClientWidth() { return ZEVWindow::GetInstance().GetWidth(); }

int32_t ClientHeight() { return ZEVWindow::GetInstance().GetHeight(); }

void PointerPos(int32_t& x, int32_t& y) {
  int32_t px = 0, py = 0;
  // Read into locals, so a failed call can't leave its values in x or y.
  const bool read = ZEVWindow::GetInstance().GetCursorPos(px, py) != 0;
  x = read ? px : ClientWidth() / 2;
  y = read ? py : ClientHeight() / 2;
}
