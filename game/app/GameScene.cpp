#include "game/app/GameScene.h"

#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVTexture.h"
#include "engine/ui/ZEVUIMng.h"

namespace {

std::string ResourceText(int32_t no) {
  ZEVRscMng& texts = ZEVRscMng::GetInstance();
  return no >= 0 && static_cast<uint32_t>(no) < texts.GetTextCount() ? texts.GetText(static_cast<uint32_t>(no))
                                                                     : std::string();
}

// Runs on the textures the game screen draws with, when there is a device.
template <class Action>
void ForTextures(const uint32_t (&numbers)[2], Action action) {
  ZEVGraphic* graphic = ZEVGraphic::Current();
  if (!graphic) return;
  for (uint32_t no : numbers)
    if (ZEVTexture* texture = graphic->GetTexture(no)) action(*texture);
}

}  // namespace

GameScene::GameScene(SettingsSource settings, std::function<void()> leave)
    : settings_(std::move(settings)), leave_(std::move(leave)) {}

GameScene::~GameScene() = default;

void GameScene::OnStart() {
  ForTextures(kTextures, [](ZEVTexture& texture) { texture.Load(); });
  const GameSettings settings = settings_();
  view_ = std::make_unique<GameSceneView>();
  if (settings.playMode != PlayLocal) link_ = std::make_unique<NetworkLink>();
  session_ = std::make_unique<GameSession>(settings, ResourceText, *view_, link_.get());
}

void GameScene::OnEnd() {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->CloseAll();
  ForTextures(kTextures, [](ZEVTexture& texture) { texture.Release(); });
  session_.reset();
  link_.reset();
  view_.reset();
}

void GameScene::OnUpdate() {
  if (!session_) return;
  // Leaving ends this scene at once, so nothing of it is touched after.
  if (!session_->Update()) leave_();
}
