/*
 * Runs the title screen from its texture and two UI parts. A click on a play button stores the
 * mode in the application and asks for set-up, which starts on a later OnFrame. The notice is
 * taken once at the start and kept, because a change of resolution closes the parts and builds
 * them again.
 */
#include "game/app/TitleScene.h"

#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVTexture.h"
#include "engine/graphics/ZEVWindow.h"
#include "engine/sound/ZEVMusic.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"
#include "game/app/Network.h"
#include "game/app/TarvoApp.h"

namespace {

constexpr uint32_t kSoundClick = 1;
constexpr uint32_t kNoticeColor = 0xFFFF4040;

// Null when there is no graphics object; both callers then skip the texture.
ZEVTexture* TitleTexture() {
  ZEVGraphic* graphic = ZEVGraphic::Current();
  return graphic ? graphic->GetTexture(TitleScene::kTexture) : nullptr;
}

}  // namespace

void TitleScene::OnStart() {
  if (ZEVTexture* texture = TitleTexture()) texture->Load();
  notice_ = TarvoApp::Get().TakeNotice();
  CenterLayers();
}

void TitleScene::OnEnd() {
  ZEVUIMng::GetInstance().CloseAll();
  if (ZEVTexture* texture = TitleTexture()) texture->Release();
}

void TitleScene::CenterLayers() {
  ZEVUIMng& ui = ZEVUIMng::GetInstance();
  const int32_t width = ZEVWindow::GetInstance().GetWidth();
  for (uint32_t model : {kArtModel, kButtonsModel}) {
    ZEVUI* part = ui.OpenUI(model);
    // Only the horizontal place changes: a part 300 wide in an 800 window goes to 400 - 150 = 250.
    part->MoveTo(width / 2 - part->Width() / 2, part->top);
  }
  if (ZEVUI* buttons = ui.FindUI(kButtonsModel))
    if (auto* notice = dynamic_cast<ZEVUIText*>(buttons->FindChild(kNoticeText))) {
      notice->Text = notice_;
      notice->Color = kNoticeColor;
    }
}

void TitleScene::OnUpdate() {
  // Starts the session's thread on the first frame and ends a session a
  // game left running.
  Network::GetInstance().Reset();
}

void TitleScene::OnUIEvent(ZEVUI* ui, int32_t code, int32_t, int32_t) {
  if (code != kUIEvLClick || !ui) return;
  TarvoApp& app = TarvoApp::Get();
  switch (ui->ID) {
    case kLocalButton:
    case kHostButton:
    case kJoinButton:
      // The ids 64, 65 and 66 become modes 0, 1 and 2, so these buttons must stay consecutive and
      // in the order of PlayMode.
      app.playMode = static_cast<PlayMode>(ui->ID - kLocalButton);
      app.ChangeScene(kSceneSetup);
      break;
    case kResolutionButton:
      SwitchResolution();
      break;
    case kQuitButton:
      ZEVWindow::GetInstance().Destroy();
      break;
    default:
      // Returns before the sound, so a click on anything else is silent.
      return;
  }
  ZEVMusic::GetInstance().Play(kSoundClick);
}

void TitleScene::SwitchResolution() {
  ZEVWindow& window = ZEVWindow::GetInstance();
  if (window.GetWidth() == 800)
    window.SetSize(1024, 768);
  else
    window.SetSize(800, 600);
  // CenterLayers opens parts and does not look for open ones, so the old ones are closed first. At
  // width 1024 the 300-wide part then lands at 362.
  ZEVUIMng::GetInstance().CloseAll();
  CenterLayers();
}
