#pragma once
#include <cstdint>

// What the entry function and the main loop need from the subsystems that
// sit above the core: the window, the graphics, the user interface and the
// sound effects. One host is installed (by the program's main, or by a
// test) before the entry function runs; run modes 1 and 2 need one, run
// mode 0 (data only) does not.
//
// The host forwards to the managers of those subsystems:
// - BuildManagers: entry step "build the managers", after the data base
//   manager (built by the entry function) and before the scene manager
//   (built by the entry function in run mode 2): run mode != 0 the system
//   settings and the window; run mode 2 also the resource manager, the
//   graphics, the UI manager and the sound effects, in that order.
// - WindowProc: the window procedure of the one window. It passes the
//   message to ZEVApp::instance->OnMessage first and then applies
//   ZEVWindowProc (position and active flag, default processing).
// - WindowExists / DestroyWindow / WindowActive: the window object; a
//   destroyed window must call WindowProc(kMsgDestroy) synchronously, so
//   the quit message gets posted.
// - BeginFrame (false while the device is lost), DrawLayers, EndFrame: the
//   graphics frame.
// - UpdateUI, DrawUI and the input calls: the UI manager.
class ZEVAppHost {
 public:
  virtual ~ZEVAppHost() = default;

  virtual void BuildManagers(int32_t runMode) = 0;

  virtual intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  virtual bool WindowExists() = 0;
  virtual void DestroyWindow() = 0;
  virtual bool WindowActive() = 0;

  virtual bool BeginFrame() = 0;
  virtual void DrawLayers() = 0;
  virtual void EndFrame() = 0;

  virtual void UpdateUI() = 0;
  virtual void DrawUI() = 0;
  virtual void OnMouseMove(int32_t x, int32_t y) = 0;
  virtual void OnLButtonDown() = 0;
  virtual void OnLButtonUp() = 0;
  virtual void OnRButtonDown() = 0;
  virtual void OnRButtonUp() = 0;
  virtual void OnMouseWheel(int32_t notches) = 0;
  virtual void OnKeyDown(uintptr_t wParam, intptr_t lParam) = 0;
  virtual void OnChar(uintptr_t wParam, intptr_t lParam) = 0;

  // The installed host (not owned), or null.
  static void Install(ZEVAppHost* host);
  static ZEVAppHost* Installed();
};
