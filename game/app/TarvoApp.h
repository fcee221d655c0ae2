#pragma once
// The game's application object. At initialisation it prepares the game's
// folders and data base, creates the title, set-up and game scenes (the scene
// manager owns them) and starts the title; at run time it owns the global
// keys (F1 window mode, F5 back to the title), passes every message and UI
// event to the running scene and keeps the background music going. It holds
// what the title and set-up decided: the play mode, the side and the options.
//
// A scene change asked for by a scene is only recorded; the next frame
// carries it out before the scenes update, so no handler of an ended scene
// runs on after its scene has freed what it owned.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ZEVApp.h"
#include "game/app/GameSettings.h"

class GameScene;
class ZEVMedia;

enum AppSceneIndex : uint32_t { kSceneTitle = 0, kSceneSetup = 1, kSceneGame = 2 };

class TarvoApp : public ZEVApp {
 public:
  static constexpr const char* kGameData = "DATA\\data.zdb";
  static constexpr const char* kTrackFolder = "SOUND\\";
  static constexpr const char* kTrackPattern = "SOUND\\BGM_*.mp3";
  // Draws of a random track that try to avoid the last one.
  static constexpr int kTrackDraws = 10;

  // The program's application object; raises when it is no TarvoApp.
  static TarvoApp& Get();

  TarvoApp() = default;
  ~TarvoApp() override = default;

  void OnInit() override;
  void OnExit() override {}
  // Carries out the scene change asked for since the last frame; 1.
  int32_t OnFrame() override;
  intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) override;

  // The scene starts at the next frame; the last request of a frame wins.
  void ChangeScene(AppSceneIndex scene);
  // The title starts at the next frame unless it runs then already; a
  // non-empty `why` is shown on it.
  void BackToTitle(const std::string& why = std::string());
  // Starts a music track from the list of "SOUND\BGM_*.mp3" (sorted by
  // name); an index past the list (-1) draws one that differs from the last
  // when it can. The game's random sequence is left as it was, and a track
  // that cannot play leaves the music silent; nothing here ends the program.
  void PlayBgm(int32_t index);

  // What the next scene to start tells the player (why a game left, why it
  // could not start); taken once.
  std::string TakeNotice();

  GameSettings Settings() const;
  uint32_t SceneNumber(AppSceneIndex scene) const { return sceneNo_[scene]; }
  // The music player the program uses unless a test gives its own.
  void SetMedia(ZEVMedia* media) { media_ = media; }

  PlayMode playMode = PlayLocal;
  int32_t side = 0;  // 0 none, 1 or 2
  GameOptions options = 0;
  uint32_t lastTrack = 0;

 private:
  struct SceneRequest {
    AppSceneIndex scene;
    bool unlessRunning;
  };

  void StartScene(AppSceneIndex scene);
  // The game could not start: back to set-up, which says why.
  void GameStartFailed(const std::string& why);
  bool IsRunning(AppSceneIndex scene) const;
  void FlipFullScreen();
  void OnMusicEvent();
  uint32_t ChooseTrack(int32_t index, uint32_t count) const;
  ZEVMedia& Media() const;
  std::string LeaveReason() const;

  uint32_t sceneNo_[3] = {};
  GameScene* gameScene_ = nullptr;
  std::optional<SceneRequest> request_;
  std::string notice_;
  ZEVMedia* media_ = nullptr;
};
