#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

// The program's one top-level window. Size is the client area; a position
// of -1 asks the system for its default.
class MainWindow {
 public:
  // The backend of the environment (headless under TARVO_HEADLESS=1).
  static MainWindow& Get();
  virtual ~MainWindow() = default;

  virtual bool Create(const std::string& caption, int32_t x, int32_t y, int32_t width, int32_t height,
                      bool fullScreen) = 0;
  virtual bool ApplyMode(bool fullScreen, int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  virtual bool CursorPos(int32_t& x, int32_t& y) = 0;
  // Puts the pointer at (x, y) of the client area, as an input script moves
  // it, so what reads the pointer's place sees it there.
  virtual void WarpCursor(int32_t x, int32_t y) = 0;
  virtual void Destroy() = 0;
  virtual bool Exists() const = 0;
  // A number for log lines; 0 when there is no window.
  virtual uint32_t Handle() const = 0;
  // The backend's own window object (an SDL_Window for the real one).
  virtual void* Native() const = 0;
};

}  // namespace plat
