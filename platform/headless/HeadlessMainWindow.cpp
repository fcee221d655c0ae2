/*
 * Stores what a window would be told and hands it back; changing the mode or reading the cursor
 * works only between Create and Destroy.
 */
#include "platform/headless/HeadlessMainWindow.h"

namespace plat {

bool HeadlessMainWindow::Create(const std::string& caption, int32_t x, int32_t y, int32_t width, int32_t height,
                                bool fullScreen) {
  // Full screen forces the position to 0, 0 here, whereas ApplyMode stores the position it is
  // given.
  state_ = {caption, fullScreen ? 0 : x, fullScreen ? 0 : y, width, height, fullScreen};
  exists_ = true;
  return true;
}

bool HeadlessMainWindow::ApplyMode(bool fullScreen, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!exists_) return false;
  state_.fullScreen = fullScreen;
  state_.x = x;
  state_.y = y;
  state_.width = width;
  state_.height = height;
  return true;
}

bool HeadlessMainWindow::CursorPos(int32_t& x, int32_t& y) {
  // On failure x and y keep the caller's values.
  if (!exists_ || !cursorOk_) return false;
  x = cursorX_;
  y = cursorY_;
  return true;
}

void HeadlessMainWindow::SetCursor(int32_t x, int32_t y, bool ok) {
  cursorX_ = x;
  cursorY_ = y;
  cursorOk_ = ok;
}

}  // namespace plat
