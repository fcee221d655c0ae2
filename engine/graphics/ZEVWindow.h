#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVWindowProc.h"

// The program's one top-level window, made from the system settings.
class ZEVWindow : public ZEVBase {
 public:
  static constexpr uint32_t kFullScreen = 0x1;
  static constexpr uint32_t kActive = 0x2;
  static constexpr uint32_t kStylePopup = 0x80000000;
  static constexpr uint32_t kStyleWindowed = 0x00CA0000;
  static constexpr uint32_t kStyleVisible = 0x10000000;

  // The single object, built on first use; an object built directly (as
  // tests do) stands in for it while it lives.
  static ZEVWindow& GetInstance();
  static ZEVWindow* Current();

  ZEVWindow();
  ~ZEVWindow() override;
  ZEVWindow(const ZEVWindow&) = delete;
  ZEVWindow& operator=(const ZEVWindow&) = delete;

  // Applies the full-screen flag and the stored position and size.
  void Reset();
  void SetSize(int32_t width, int32_t height);
  void SetFullScreen(bool full);
  // The mouse position in client pixels; 1 on success, 0 on failure.
  int32_t GetCursorPos(int32_t& x, int32_t& y);
  void Destroy();
  // The window procedure's body: the application first, then the
  // window's own state.
  intptr_t WndProc(uint32_t message, uintptr_t wParam, intptr_t lParam);

  uint32_t GetHandle() const { return handle_; }
  const std::string& GetClassName() const { return className_; }
  int32_t GetX() const { return place_.x; }
  int32_t GetY() const { return place_.y; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  uint32_t GetFlags() const { return (fullScreen_ ? kFullScreen : 0) | (place_.active ? kActive : 0); }
  bool IsFullScreen() const { return fullScreen_; }
  bool IsActive() const { return place_.active; }

 private:
  void RegisterClass();
  void CreateMainWindow();
  // The messages a desktop sends when a window is shown.
  void SendShowMessages();

  uint32_t handle_ = 0;
  std::string className_;
  ZEVWindowPlace place_;  // position and active flag
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool fullScreen_ = false;
  ZEVWindow* previous_ = nullptr;
};
