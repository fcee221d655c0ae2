#pragma once
#include "platform/common/MainWindow.h"

struct SDL_Window;

namespace plat {

// The program's window on SDL: one SDL window, full screen on the desktop's
// own mode, with text input on and its events pumped into the window's
// message queue while it exists. It owns the window, and after Destroy the
// hidden one a renderer may still draw to.
class SdlMainWindow : public MainWindow {
 public:
  ~SdlMainWindow() override;
  bool Create(const std::string& caption, int32_t x, int32_t y, int32_t width, int32_t height,
              bool fullScreen) override;
  bool ApplyMode(bool fullScreen, int32_t x, int32_t y, int32_t width, int32_t height) override;
  bool CursorPos(int32_t& x, int32_t& y) override;
  void WarpCursor(int32_t x, int32_t y) override;
  void Destroy() override;
  bool Exists() const override { return window_ != nullptr; }
  uint32_t Handle() const override;
  void* Native() const override { return window_; }

 private:
  void Close();

  SDL_Window* window_ = nullptr;
  // A destroyed window that a renderer still draws to: hidden, and closed
  // when this object goes (after the graphics, which are built later).
  SDL_Window* hidden_ = nullptr;
};

}  // namespace plat
