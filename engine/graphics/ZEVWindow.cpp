/*
 * Creates the main window from the system settings and keeps its position, size, mode and active
 * flag. Construction registers a name, makes the object current, creates the platform window and
 * then plays the size and activate messages through WndProc. Later changes store new values first
 * and take effect in Reset, which also resets the graphics device when there is one. Messages pass
 * through the application before they reach the window's own state.
 */
#include "engine/graphics/ZEVWindow.h"

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVApp.h"
#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVSysDBAcs.h"
#include "platform/common/Clock.h"
#include "platform/common/MainWindow.h"
#include "platform/common/WindowMessages.h"

namespace {

ZEVWindow* current = nullptr;

}  // namespace

ZEVWindow& ZEVWindow::GetInstance() {
  // The constructor sets current itself, so a directly built object that is already current keeps
  // the static from being built.
  if (!current) static ZEVWindow instance;
  return *current;
}

ZEVWindow* ZEVWindow::Current() { return current; }

ZEVWindow::ZEVWindow() {
  ZEV_LOG(0, "ウインドウ初期化開始");
  RegisterClass();
  previous_ = current;
  // Set before the window is created, because creation already sends messages to the application,
  // and a handler asking for the window must get this object.
  current = this;
  try {
    CreateMainWindow();
  } catch (...) {
    // The destructor does not run when a constructor throws, so the earlier object has to be put
    // back here.
    current = previous_;
    throw;
  }
  ZEV_LOG(0, "ウインドウ初期化完了");
}

ZEVWindow::~ZEVWindow() {
  if (handle_) plat::MainWindow::Get().Destroy();
  if (current == this) current = previous_;
}

// Each run registers a fresh name; the name only appears in log lines.
void ZEVWindow::RegisterClass() {
  className_ = StrFormat("%s%08X", ZEVSysDBAcs::GetInstance().ClassName(), plat::MsClock());
}

void ZEVWindow::CreateMainWindow() {
  const ZEVSysDBAcs& sys = ZEVSysDBAcs::GetInstance();
  const bool full = sys.FullScreen() != 0;
  const uint32_t style = full ? kStylePopup : kStyleWindowed;
  // Full screen starts at 0, 0, but its width and height still come from the settings.
  const int32_t x = full ? 0 : sys.XPosi();
  const int32_t y = full ? 0 : sys.YPosi();
  const int32_t w = sys.Width();
  const int32_t h = sys.Height();
  plat::MainWindow& window = plat::MainWindow::Get();
  if (!window.Create(sys.Caption(), x, y, w, h, full))
    ZEV_THROW(kExcCreateFailed, "ウインドウの作成に失敗(err=%08X, x=%d, y=%d, w=%d, h=%d, style=%08X)", 0u, x, y, w, h,
              style);
  // The members are filled before SendShowMessages, which packs width_ and height_ into the size
  // message.
  handle_ = window.Handle();
  place_.x = x;
  place_.y = y;
  width_ = w;
  height_ = h;
  fullScreen_ = full;
  SendShowMessages();
  ZEV_LOG(0, "ウインドウ生成(hWnd=%08X, x=%d, y=%d, w=%d, h=%d, style=%08X, caption=%s, classname=%s)", handle_, x, y,
          w, h, style, sys.Caption().c_str(), className_.c_str());
}

void ZEVWindow::SendShowMessages() {
  // The height goes into the upper 16 bits and the width into the lower: 640 by 480 becomes
  // 0x01E00280.
  WndProc(plat::kMsgSize, 0, intptr_t(uint32_t(height_ & 0xFFFF) << 16 | uint32_t(width_ & 0xFFFF)));
  WndProc(plat::kMsgActivate, 1, 0);
}

void ZEVWindow::Reset() {
  if (ZEVGraphic* graphic = ZEVGraphic::Current()) graphic->ResetDevice();
  const bool full = IsFullScreen();
  // place_ itself is not zeroed for full screen, so a return to windowed mode finds the stored
  // position.
  if (!plat::MainWindow::Get().ApplyMode(full, full ? 0 : place_.x, full ? 0 : place_.y, width_, height_))
    ZEV_THROW(kExcDeviceFailed, "SetWindowPosに失敗(err=%08X)", 0u);
  SendShowMessages();
  ZEV_LOG(1, "ウインドウリセット(full=%d, width=%d, height=%d)", int(full), width_, height_);
}

void ZEVWindow::SetSize(int32_t width, int32_t height) {
  const ZEVSysDBAcs& sys = ZEVSysDBAcs::GetInstance();
  // A size change also moves the window back to the position in the settings, whatever place_ held
  // before.
  place_.x = sys.XPosi();
  place_.y = sys.YPosi();
  width_ = width;
  height_ = height;
  Reset();
}

// Only stores the flag; the window changes mode at the next Reset.
void ZEVWindow::SetFullScreen(bool full) { fullScreen_ = full; }

int32_t ZEVWindow::GetCursorPos(int32_t& x, int32_t& y) {
  if (!plat::MainWindow::Get().CursorPos(x, y)) {
    ZEV_LOG(3, "GetCursorPosに失敗(err=%08X)", 0u);
    return 0;
  }
  return 1;
}

void ZEVWindow::Destroy() {
  if (!handle_) return;
  plat::MainWindow::Get().Destroy();
  // Cleared before the destroy message goes out, so a handler that calls Destroy again returns at
  // once.
  handle_ = 0;
  WndProc(plat::kMsgDestroy, 0, 0);
}

intptr_t ZEVWindow::WndProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Without an application the result handed on is 1.
  const intptr_t result = ZEVApp::instance ? ZEVApp::instance->OnMessage(message, wParam, lParam) : 1;
  bool useDefault = false;
  const intptr_t answer = ZEVWindowProc(place_, message, wParam, lParam, result, &useDefault);
  // The default processing of this platform does nothing and answers 0.
  return useDefault ? 0 : answer;
}
