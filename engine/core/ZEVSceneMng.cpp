/*
 * Switches the application between scenes in two stages: starting or ending a scene runs its
 * OnStart or OnEnd at once but only marks it by a flag, and the next Update changes the active
 * list. Update first takes in the pending scenes, then drops the ending ones, then runs OnUpdate
 * on those left that have it enabled. Drawing, UI events and messages pass over scenes marked as
 * ending and go to the others in active-list order.
 */
#include "engine/core/ZEVSceneMng.h"

#include <algorithm>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"

namespace {
std::unique_ptr<ZEVSceneMng>& Instance() {
  static std::unique_ptr<ZEVSceneMng> instance;
  return instance;
}
}  // namespace

ZEVSceneMng& ZEVSceneMng::GetInstance() {
  if (!Instance()) Instance() = std::make_unique<ZEVSceneMng>();
  return *Instance();
}

// Destroys the scenes the manager owns as well; the next GetInstance builds a new manager that has
// only scene 0.
void ZEVSceneMng::DeleteInstance() { Instance().reset(); }

ZEVSceneMng::ZEVSceneMng() {
  ZEV_LOG(LOG_SYSTEM_H, "シーン管理初期化開始");
  // Scene 0 is a plain scene whose hooks do nothing, so the first AddScene returns 1.
  scenes_.push_back(std::make_unique<ZEVScene>());
  ZEV_LOG(LOG_SYSTEM_H, "シーン管理初期化完了");
}

ZEVSceneMng::~ZEVSceneMng() = default;

// Takes ownership of the pointer; the number returned is its index in the table.
uint32_t ZEVSceneMng::AddScene(ZEVScene* scene) {
  scenes_.emplace_back(scene);
  return uint32_t(scenes_.size() - 1);
}

ZEVScene* ZEVSceneMng::GetScene(uint32_t number) const {
  return number < scenes_.size() ? scenes_[number].get() : nullptr;
}

ZEVScene& ZEVSceneMng::Scene(uint32_t number) const {
  ZEVScene* scene = GetScene(number);
  if (!scene) ZEV_THROW(kExcInvalidRecord, "シーン番号が不正(sceno=%d)", int(number));
  return *scene;
}

void ZEVSceneMng::StartScene(uint32_t number) {
  // Looked up first, so a bad number raises before the running scenes are ended.
  ZEVScene& scene = Scene(number);
  // Must come before the pending flag is set, as its second walk would cancel the new scene too.
  EndAllScenes();
  ZEV_LOG(LOG_SYSTEM_M, "シーンを開始(sceno=%d)", int(number));
  scene.SceneFlags |= ZEVScene::kStartPending;
  scene.OnStart();
}

void ZEVSceneMng::EndAllScenes() {
  // Indexed walks: a hook may start a scene, which adds to the table.
  for (size_t i = 0; i < active_.size(); ++i) {
    uint32_t number = active_[i];
    ZEVScene& scene = Scene(number);
    // Ended already but not yet removed by Update, so OnEnd must not run again.
    if (scene.SceneFlags & ZEVScene::kEnding) continue;
    scene.SceneFlags |= ZEVScene::kEnding;
    scene.OnEnd();
    ZEV_LOG(LOG_SYSTEM_M, "シーンを終了(sceno=%d)", int(number));
  }
  // Scenes started since the last Update are not in the active list yet; clearing the flag cancels
  // their start, and OnEnd balances the OnStart that already ran.
  for (size_t n = 0; n < scenes_.size(); ++n) {
    ZEVScene& scene = *scenes_[n];
    if (!(scene.SceneFlags & ZEVScene::kStartPending)) continue;
    scene.SceneFlags &= ~ZEVScene::kStartPending;
    scene.OnEnd();
  }
}

void ZEVSceneMng::Update() {
  for (size_t n = 0; n < scenes_.size(); ++n) {
    ZEVScene& scene = *scenes_[n];
    if (!(scene.SceneFlags & ZEVScene::kStartPending)) continue;
    active_.push_back(uint32_t(n));
    scene.SceneFlags = (scene.SceneFlags & ~ZEVScene::kStartPending) | ZEVScene::kActive;
  }
  // An ending scene started again has a second entry behind the ending
  // one; the first entry met while the bit is set is the old one, and
  // removing it clears the bit, so the new entry stays.
  for (size_t i = 0; i < active_.size();) {
    ZEVScene& scene = Scene(active_[i]);
    if (scene.SceneFlags & ZEVScene::kEnding) {
      scene.SceneFlags &= ~(ZEVScene::kEnding | ZEVScene::kActive);
      active_.erase(active_.begin() + std::ptrdiff_t(i));
    } else {
      ++i;
    }
  }
  for (size_t i = 0; i < active_.size(); ++i) {
    ZEVScene& scene = Scene(active_[i]);
    if (scene.SceneFlags & ZEVScene::kUpdateEnabled) scene.OnUpdate();
  }
}

void ZEVSceneMng::Draw() {
  // An ending scene may have freed its state in OnEnd: it is not drawn.
  for (size_t i = 0; i < active_.size(); ++i) {
    ZEVScene& scene = Scene(active_[i]);
    if ((scene.SceneFlags & ZEVScene::kDrawEnabled) && !(scene.SceneFlags & ZEVScene::kEnding)) scene.OnDraw();
  }
}

void ZEVSceneMng::DispatchUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) {
  for (size_t i = 0; i < active_.size(); ++i) {
    ZEVScene& scene = Scene(active_[i]);
    if (!(scene.SceneFlags & ZEVScene::kEnding)) scene.OnUIEvent(ui, code, p1, p2);
  }
}

void ZEVSceneMng::DispatchMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  for (size_t i = 0; i < active_.size(); ++i) {
    ZEVScene& scene = Scene(active_[i]);
    if (!(scene.SceneFlags & ZEVScene::kEnding)) scene.OnMessage(message, wParam, lParam);
  }
}
