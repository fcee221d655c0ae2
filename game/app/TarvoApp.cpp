/*
 * Scene changes, player settings and music meet here. Handlers leave a request in `request_`, and
 * OnFrame takes it out and passes it to the scene manager. A game scene that raises while starting
 * leads to set-up instead, with the reason left in `notice_` for the next scene to take. Music
 * runs its own loop: the media message drains the player's events, and a finished track starts
 * another.
 */
#include "game/app/TarvoApp.h"

#include <exception>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVRandom.h"
#include "engine/core/ZEVSceneMng.h"
#include "engine/core/ZEVSysConfig.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVWindow.h"
#include "engine/sound/ZEVMedia.h"
#include "engine/sound/ZEVMediaEvent.h"
#include "game/app/GameScene.h"
#include "game/app/Network.h"
#include "game/app/SaveFiles.h"
#include "game/app/SetupScene.h"
#include "game/app/TitleScene.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/ScreenText.h"
#include "platform/common/Files.h"
#include "platform/common/WindowMessages.h"

// The cast of a null instance is null too, so this also raises before an application exists.
TarvoApp& TarvoApp::Get() {
  auto* app = dynamic_cast<TarvoApp*>(ZEVApp::instance);
  if (!app) ZEV_THROW(kExcCreateFailed, "ゲームのアプリケーションがない");
  return *app;
}

void TarvoApp::OnInit() {
  // The game needs the full game loop; other run modes only start the engine.
  if (SysConfig.runMode != 2) return;
  ZEVAppDBAcs::GetInstance();
  MakeGameFolders();
  ZEVDBMng::GetInstance().ParseFile(kGameData, "userdb");
  ZEVSceneMng& scenes = ZEVSceneMng::GetInstance();
  sceneNo_[kSceneTitle] = scenes.AddScene(new TitleScene);
  sceneNo_[kSceneSetup] = scenes.AddScene(new SetupScene);
  // Both callbacks read the application when the game scene calls them, so choices made after this
  // point still reach the game. The plain pointer is kept for LeaveReason.
  gameScene_ = new GameScene([this] { return Settings(); }, [this] { BackToTitle(LeaveReason()); });
  sceneNo_[kSceneGame] = scenes.AddScene(gameScene_);
  scenes.StartScene(sceneNo_[kSceneTitle]);
  PlayBgm(0);
  AppFlags |= kSleepWhileInactive;
}

int32_t TarvoApp::OnFrame() {
  if (request_) {
    const SceneRequest request = *request_;
    // Cleared before the scene starts, so a request made while it starts survives to the next
    // frame instead of being wiped.
    request_.reset();
    if (!(request.unlessRunning && IsRunning(request.scene))) StartScene(request.scene);
  }
  return 1;
}

void TarvoApp::StartScene(AppSceneIndex scene) {
  ZEVSceneMng& scenes = ZEVSceneMng::GetInstance();
  if (scene != kSceneGame) {
    scenes.StartScene(sceneNo_[scene]);
    return;
  }
  // Only the game scene's start is caught here; an exception from starting the title or set-up
  // passes to the caller.
  try {
    scenes.StartScene(sceneNo_[kSceneGame]);
  } catch (const ZEVException& e) {
    GameStartFailed(e.message);
  }
}

void TarvoApp::GameStartFailed(const std::string& why) {
  ZEV_LOG(LOG_ERROR_M, "ゲームを開始できない(%s)", why.c_str());
  // Stored before set-up starts, so it is already there for a scene that takes it in OnStart.
  notice_ = FormatText(SetupScene::kTextStartFailed, why);
  // The peer may have started; without a session it goes back to its title.
  if (playMode != PlayLocal) Network::GetInstance().Reset();
  ZEVSceneMng::GetInstance().StartScene(sceneNo_[kSceneSetup]);
}

bool TarvoApp::IsRunning(AppSceneIndex scene) const {
  const std::vector<uint32_t>& active = ZEVSceneMng::GetInstance().ActiveList();
  return !active.empty() && active.front() == sceneNo_[scene];
}

void TarvoApp::ChangeScene(AppSceneIndex scene) { request_ = SceneRequest{scene, false}; }

void TarvoApp::BackToTitle(const std::string& why) {
  request_ = SceneRequest{kSceneTitle, true};
  // An empty reason keeps an earlier notice, so pressing F5 after a game has left with a reason
  // does not lose it.
  if (!why.empty()) notice_ = why;
}

std::string TarvoApp::TakeNotice() {
  std::string notice;
  notice.swap(notice_);
  return notice;
}

std::string TarvoApp::LeaveReason() const {
  const GameSession* session = gameScene_ ? gameScene_->Session() : nullptr;
  return session ? session->LeaveReason() : std::string();
}

GameSettings TarvoApp::Settings() const {
  GameSettings settings;
  settings.playMode = playMode;
  settings.localSide = side;
  settings.options = options;
  return settings;
}

intptr_t TarvoApp::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // The running scene sees every message first, including the keys and the media message that are
  // then handled here and kept from the base class.
  ZEVSceneMng::GetInstance().DispatchMessage(message, wParam, lParam);
  if (message == plat::kMsgKeyDown && wParam == plat::kKeyF1) {
    FlipFullScreen();
    return 0;
  }
  if (message == plat::kMsgKeyDown && wParam == plat::kKeyF5) {
    BackToTitle();
    return 0;
  }
  if (message == kMsgMediaNotify) {
    OnMusicEvent();
    return 0;
  }
  return ZEVApp::OnMessage(message, wParam, lParam);
}

void TarvoApp::OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) {
  ZEVSceneMng::GetInstance().DispatchUIEvent(ui, code, p1, p2);
}

void TarvoApp::FlipFullScreen() {
  ZEVWindow& window = ZEVWindow::GetInstance();
  window.SetFullScreen(!window.IsFullScreen());
  window.Reset();
}

void TarvoApp::OnMusicEvent() {
  try {
    // One message may stand for several queued events, so the queue is read until it is empty.
    for (;;) {
      ZEVMediaEvent event(Media());
      if (!event.Found()) break;
      if (event.code == plat::kMusicEventComplete) PlayBgm(-1);
    }
  } catch (const ZEVException&) {
    // Already in the log; the music stays silent.
  }
}

void TarvoApp::PlayBgm(int32_t index) {
  try {
    ZEVMedia& media = Media();
    // The old track is cleared before the search, so music also stops when no file is found. The
    // check for an empty list also keeps ChooseTrack from dividing by zero.
    media.Clear();
    std::vector<plat::FoundFile> tracks = plat::FindFiles(kTrackPattern);
    std::erase_if(tracks, [](const plat::FoundFile& f) { return f.isDirectory; });
    if (tracks.empty()) return;
    const uint32_t track = ChooseTrack(index, static_cast<uint32_t>(tracks.size()));
    lastTrack = track;
    media.RenderFile(kTrackFolder + tracks[track].name);
    media.Play();
  } catch (const ZEVException&) {
    // Already in the log; the music stays silent and the game goes on.
  } catch (const std::exception& e) {
    ZEV_LOG(LOG_ERROR_M, "BGMを再生できない(%s)", e.what());
  }
}

uint32_t TarvoApp::ChooseTrack(int32_t index, uint32_t count) const {
  // The cast turns -1 into 4294967295, so one comparison catches negative and too large indexes.
  // With 3 tracks, index 2 is used as given, while -1 and 3 go on to the draw.
  if (static_cast<uint32_t>(index) < count) return static_cast<uint32_t>(index);
  // The music must not shift the game's own draws, which both machines of
  // a network game make in step.
  const uint32_t saved = ZEVRandom::GetState();
  uint32_t track = 0;
  // The draws stop at the first track that differs from the last. With a single track each draw
  // gives 0, so after ten draws track 0 simply repeats.
  for (int draw = 0; draw < kTrackDraws; ++draw) {
    track = static_cast<uint32_t>(ZEVRandom::Next()) % count;
    if (track != lastTrack) break;
  }
  ZEVRandom::SetState(saved);
  return track;
}

ZEVMedia& TarvoApp::Media() const { return media_ ? *media_ : ZEVMedia::GetInstance(); }
