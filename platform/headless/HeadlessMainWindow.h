/*
 * Declares a window made of a State, an existence flag and a scripted cursor. Create and ApplyMode
 * write the state that GetState reads, while the cursor is kept apart from it.
 */
#pragma once
#include "platform/common/MainWindow.h"

namespace plat {

// A window that exists only as its state; tests read the applied mode and
// script the cursor.
class HeadlessMainWindow : public MainWindow {
 public:
  struct State {
    std::string caption;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool fullScreen = false;
  };

  bool Create(const std::string& caption, int32_t x, int32_t y, int32_t width, int32_t height,
              bool fullScreen) override;
  bool ApplyMode(bool fullScreen, int32_t x, int32_t y, int32_t width, int32_t height) override;
  bool CursorPos(int32_t& x, int32_t& y) override;
  // Leaves ok at its default of true, so a warp also ends a scripted cursor failure.
  void WarpCursor(int32_t x, int32_t y) override { SetCursor(x, y); }
  // The state stays, so GetState still shows the last mode afterwards.
  void Destroy() override { exists_ = false; }
  bool Exists() const override { return exists_; }
  // Nonzero exactly while the window exists.
  uint32_t Handle() const override { return exists_ ? 1 : 0; }
  void* Native() const override { return nullptr; }

  const State& GetState() const { return state_; }
  void SetCursor(int32_t x, int32_t y, bool ok = true);

 private:
  State state_;
  bool exists_ = false;
  int32_t cursorX_ = 0;
  int32_t cursorY_ = 0;
  bool cursorOk_ = true;
};

}  // namespace plat
