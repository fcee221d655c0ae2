#pragma once
// The title screen: the first scene and the one the game returns to. It
// shows the title art (texture 2) and its two parts (UI models 1 and 2:
// the art and the buttons), lets the player choose a local game, hosting
// or joining a network game, switch the resolution or quit, and says why the
// game came back here when it had to. Meanwhile it keeps the network session
// idle: a session left running by a game is ended.
#include <cstdint>
#include <string>

#include "engine/core/ZEVScene.h"

class TitleScene : public ZEVScene {
 public:
  static constexpr uint32_t kTexture = 2;
  static constexpr uint32_t kArtModel = 1;
  static constexpr uint32_t kButtonsModel = 2;
  enum WidgetId : uint32_t {
    kLocalButton = 64,
    kHostButton = 65,
    kJoinButton = 66,
    kResolutionButton = 67,
    kQuitButton = 68,
    kNoticeText = 69,
  };

  void OnStart() override;
  void OnEnd() override;
  void OnUpdate() override;
  void OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) override;

  // Opens the two parts, each centred across the window's width.
  void CenterLayers();

 private:
  void SwitchResolution();

  std::string notice_;
};
