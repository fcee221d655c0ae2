#pragma once
#include <memory>

#include "engine/core/ZEVAppHost.h"
#include "engine/graphics/ZEVInputScript.h"

// The managers above the engine core as the entry function and the main
// loop reach them: the system settings and the window, the resources, the
// graphics, the UI manager and the sound effects. The user-interface calls
// do nothing until the UI manager is built (run mode 2). In run mode 2 an
// input script named by TARVO_INPUT_SCRIPT plays after every drawn frame.
class ZEVEngineHost : public ZEVAppHost {
 public:
  void BuildManagers(int32_t runMode) override;

  intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  bool WindowExists() override;
  void DestroyWindow() override;
  bool WindowActive() override;

  bool BeginFrame() override;
  void DrawLayers() override;
  void EndFrame() override;

  void UpdateUI() override;
  void DrawUI() override;
  void OnMouseMove(int32_t x, int32_t y) override;
  void OnLButtonDown() override;
  void OnLButtonUp() override;
  void OnRButtonDown() override;
  void OnRButtonUp() override;
  void OnMouseWheel(int32_t notches) override;
  void OnKeyDown(uintptr_t wParam, intptr_t lParam) override;
  void OnChar(uintptr_t wParam, intptr_t lParam) override;

 private:
  std::unique_ptr<ZEVInputScript> script_;
};
