#include "platform/sdl/SdlMainWindow.h"

#include <SDL.h>

#include "platform/common/EventQueue.h"
#include "platform/common/Text.h"
#include "platform/sdl/SdlEventPump.h"

namespace plat {

namespace {

int SdlPos(int32_t v) { return v == -1 ? int(SDL_WINDOWPOS_UNDEFINED) : int(v); }

}  // namespace

SdlMainWindow::~SdlMainWindow() {
  Destroy();
  Close();
}

void SdlMainWindow::Close() {
  if (hidden_) SDL_DestroyWindow(hidden_);
  hidden_ = nullptr;
}

bool SdlMainWindow::Create(const std::string& caption, int32_t x, int32_t y, int32_t width, int32_t height,
                           bool fullScreen) {
  Close();
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // A held button does not capture the pointer: the UI's drags and presses
  // see mouse moves from inside the client area only.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // Full screen keeps the desktop mode and scales the back buffer, since
  // mode changes fail on many displays (and always under Xvfb).
  const Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  window_ = SDL_CreateWindow(Cp932ToUtf8(caption).c_str(), fullScreen ? 0 : SdlPos(x), fullScreen ? 0 : SdlPos(y),
                             width, height, flags | SDL_WINDOW_SHOWN);
  if (!window_) return false;
  SDL_StartTextInput();
  SdlEventPump::Install();
  return true;
}

bool SdlMainWindow::ApplyMode(bool fullScreen, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!window_) return false;
  if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  if (!fullScreen) {
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SdlPos(x), SdlPos(y));
  }
  SDL_RaiseWindow(window_);
  return true;
}

void SdlMainWindow::WarpCursor(int32_t x, int32_t y) {
  if (window_) SDL_WarpMouseInWindow(window_, x, y);
}

bool SdlMainWindow::CursorPos(int32_t& x, int32_t& y) {
  if (!window_) return false;
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(window_, &wx, &wy);
  x = gx - wx;
  y = gy - wy;
  // In full screen the back buffer is scaled onto the window: report its
  // pixels, as the mouse messages do.
  if (SDL_Renderer* renderer = SDL_GetRenderer(window_)) {
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer, x, y, &lx, &ly);
    x = int32_t(lx);
    y = int32_t(ly);
  }
  return true;
}

void SdlMainWindow::Destroy() {
  if (!window_) return;
  SDL_StopTextInput();
  EventQueue::SetPump(nullptr);
  if (SDL_GetRenderer(window_)) {
    SDL_HideWindow(window_);
    hidden_ = window_;
  } else {
    SDL_DestroyWindow(window_);
  }
  window_ = nullptr;
}

uint32_t SdlMainWindow::Handle() const { return window_ ? SDL_GetWindowID(window_) : 0; }

}  // namespace plat
