#pragma once
#include <cstdint>

#include "engine/core/ZEVBase.h"

class ZEVUI;

// One state of the whole application (title, set-up, game). The scene
// manager owns the scenes and calls these hooks; all do nothing here.
class ZEVScene : public ZEVBase {
 public:
  static constexpr uint32_t kStartPending = 1u << 0;
  static constexpr uint32_t kEnding = 1u << 1;
  static constexpr uint32_t kActive = 1u << 2;
  static constexpr uint32_t kUpdateEnabled = 1u << 3;
  static constexpr uint32_t kDrawEnabled = 1u << 4;

  ZEVScene() = default;
  ~ZEVScene() override = default;

  virtual void OnStart() {}
  virtual void OnEnd() {}
  virtual void OnUpdate() {}
  virtual void OnDraw() {}
  virtual void OnUIEvent(ZEVUI* /*ui*/, int32_t /*code*/, int32_t /*p1*/, int32_t /*p2*/) {}
  virtual void OnMessage(uint32_t /*message*/, uintptr_t /*wParam*/, intptr_t /*lParam*/) {}

  uint32_t SceneFlags = kUpdateEnabled | kDrawEnabled;
};
