#pragma once
// The scene of a running game: a thin scene around the game's core, which
// it builds when it starts (from the game now loaded as "userdb") and
// deletes when it ends. Every frame runs one step of the core; when the
// network game cannot go on it goes back to the title.
#include <functional>
#include <memory>

#include "engine/core/ZEVScene.h"
#include "game/app/GameSceneView.h"
#include "game/app/GameSession.h"
#include "game/app/NetworkLink.h"

class GameScene : public ZEVScene {
 public:
  using SettingsSource = std::function<GameSettings()>;
  // The settings are read at every start; leave starts the title scene.
  GameScene(SettingsSource settings, std::function<void()> leave);
  ~GameScene() override;

  void OnStart() override;
  void OnEnd() override;
  void OnUpdate() override;

  // The running game; null while the scene is not running.
  GameSession* Session() const { return session_.get(); }

 private:
  static constexpr uint32_t kTextures[] = {5, 4};

  SettingsSource settings_;
  std::function<void()> leave_;
  std::unique_ptr<GameSceneView> view_;
  std::unique_ptr<NetworkLink> link_;
  std::unique_ptr<GameSession> session_;
};
