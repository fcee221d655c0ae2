#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVScene.h"

// Owns the application's scenes (numbered in the order they are added; 0
// is a placeholder), keeps the list of active scenes and calls them every
// frame. Starting a scene ends every other one. A scene started joins the
// active list at the next Update, and an ended one leaves it there, so the
// walks are safe when a scene starts another from inside its own hooks.
// Scenes that are ending get no more draws, UI events or messages.
class ZEVSceneMng : public ZEVBase {
 public:
  // The one manager of the program, built on first use, destroyed at exit.
  static ZEVSceneMng& GetInstance();
  // Destroys the one manager now (before exit), so a test can end the
  // engine; the next GetInstance builds a new one.
  static void DeleteInstance();

  ZEVSceneMng();
  ~ZEVSceneMng() override;
  ZEVSceneMng(const ZEVSceneMng&) = delete;
  ZEVSceneMng& operator=(const ZEVSceneMng&) = delete;

  // Takes ownership; returns the scene's number.
  uint32_t AddScene(ZEVScene* scene);
  void StartScene(uint32_t number);
  void EndAllScenes();
  void Update();
  void Draw();
  void DispatchUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2);
  void DispatchMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

  // Scene numbers in the order they became active (ending ones included
  // until the next Update).
  const std::vector<uint32_t>& ActiveList() const { return active_; }
  ZEVScene* GetScene(uint32_t number) const;

 private:
  ZEVScene& Scene(uint32_t number) const;

  std::vector<uint32_t> active_;
  std::vector<std::unique_ptr<ZEVScene>> scenes_;
};
