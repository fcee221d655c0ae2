#pragma once
// The scene of a running game: the game's core, built when the scene starts
// (from the game now loaded as "userdb"), with the tool tip and the main
// screen it reports to, all deleted when the scene ends. Every frame scrolls
// the map at the window's edges, places the tool tip and runs one step of
// the core; UI events go to the main screen, and in a network game TAB
// opens and closes the chat input and RETURN sends its line. When the
// network game cannot go on it goes back to the title.
#include <functional>
#include <memory>

#include "engine/core/ZEVScene.h"
#include "game/app/GameSceneView.h"
#include "game/app/GameSession.h"
#include "game/app/NetworkLink.h"
#include "game/screen/Interface.h"
#include "game/screen/ToolTip.h"

class GameScene : public ZEVScene {
 public:
  using SettingsSource = std::function<GameSettings()>;
  // The settings are read at every start; leave starts the title scene.
  GameScene(SettingsSource settings, std::function<void()> leave);
  ~GameScene() override;

  void OnStart() override;
  void OnEnd() override;
  void OnUpdate() override;
  // Characters typed into the open chat input stay there.
  void OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) override;
  void OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  // The running game and its screen; null while the scene is not running.
  GameSession* Session() const { return session_.get(); }
  Interface* Screen() const { return screen_.get(); }

 private:
  static constexpr uint32_t kTextures[] = {5, 4};

  SettingsSource settings_;
  std::function<void()> leave_;
  std::unique_ptr<GameSceneView> view_;
  std::unique_ptr<NetworkLink> link_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<ToolTip> toolTip_;
  std::unique_ptr<Interface> screen_;
};
