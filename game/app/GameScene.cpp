#include "game/app/GameScene.h"

#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVTexture.h"
#include "engine/ui/UIEventCode.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/screen/ChatInput.h"
#include "game/screen/ScreenText.h"
#include "platform/common/WindowMessages.h"

namespace {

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
  // The core reports to the screen from here on; what it told before the
  // screen stood is repeated below.
  session_ = std::make_unique<GameSession>(settings, ScreenText, *view_, link_.get());
  toolTip_ = std::make_unique<ToolTip>();
  screen_ = std::make_unique<Interface>(*session_);
  view_->SetScreen(screen_.get());
  screen_->LocalGod = uint32_t(session_->LocalGod());
  screen_->UpdateStatusPanel();
  screen_->UpdatePowerPanel();
  screen_->UpdateMapColor();
}

void GameScene::OnEnd() {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->CloseAll();
  ForTextures(kTextures, [](ZEVTexture& texture) { texture.Release(); });
  if (view_) view_->SetScreen(nullptr);
  screen_.reset();
  toolTip_.reset();
  session_.reset();
  link_.reset();
  view_.reset();
}

void GameScene::OnUpdate() {
  if (!session_) return;
  screen_->EdgeScroll();
  toolTip_->Update();
  // Leaving ends this scene at once, so nothing of it is touched after.
  if (!session_->Update()) leave_();
}

void GameScene::OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) {
  if (!screen_ || (code == kUIEvChar && ChatInput::IsOpen())) return;
  screen_->OnUIEvent(ui, code, p1, p2);
}

void GameScene::OnMessage(uint32_t message, uintptr_t wParam, intptr_t) {
  if (!session_ || message != plat::kMsgKeyDown || session_->Settings().playMode == PlayLocal) return;
  // The own line comes back from the session like the other's.
  ChatInput::OnKey(wParam, [this](const std::string& line) { session_->SendChat(line); });
}
