#pragma once
// The game screen on the headless backend with the shipped game folder:
// the engine in a fresh folder holding copies of the game's data, the
// window, graphics, resources and UI manager built from the generated
// resource data base, a game session and the main screen built over it.
// Input goes through the UI manager as a player's would (pointer to a
// widget's centre, button down and up), and UI events reach the main screen
// as the game scene hands them on. The windows' tests use it through their
// fixture; the two-machine test makes one in each machine's process.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ZEVApp.h"
#include "engine/ui/ZEVUI.h"
#include "game/app/GameSession.h"
#include "game/app/GameView.h"
#include "game/screen/Interface.h"
#include "tests/support/ScopedEngine.h"

class GameLink;
class Rule;
class ZEVGraphic;
class ZEVRscMng;
class ZEVSysDBAcs;
class ZEVUIMng;
class ZEVWindow;
namespace plat {
class HeadlessGfxDevice;
}

// What the session and the windows told the screen.
class ScreenTestView : public GameView {
 public:
  void PlaySound(uint32_t number) override { sounds.push_back(number); }
  std::vector<uint32_t> sounds;
};

// Hands every UI event to the main screen, as the game scene does.
class ScreenTestApp : public ZEVApp {
 public:
  void OnInit() override {}
  void OnExit() override {}
  void OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) override;
  Interface* screen = nullptr;
};

class ScreenWorld {
 public:
  static constexpr const char* kScenario = "SCENARIO\\sce_01.zdb";

  ScreenWorld();
  ~ScreenWorld();
  ScreenWorld(const ScreenWorld&) = delete;
  ScreenWorld& operator=(const ScreenWorld&) = delete;

  // A new game of the scenario; the previous one ends. The link is
  // borrowed (null in a local game).
  void StartGame(const GameSettings& settings, GameLink* link = nullptr, const std::string& scenario = kScenario);
  void EndGame();
  // Session updates until the phase is reached (at most 20); whether it was.
  bool RunToPhase(int32_t phase);

  Rule& GetRule() const { return session->GetRule(); }

  // One frame of the UI manager: closed widgets are deleted.
  void Frame();

  // Input where a player would give it; the pointer rests at the widget's
  // centre. False when there is no widget to point at.
  bool Hover(const ZEVUI* widget);
  bool Click(const ZEVUI* widget);
  bool RightClick(const ZEVUI* widget);
  // One character message per byte to the focused widget.
  void Type(const std::string& bytes);

  std::unique_ptr<ScopedEngine> engine;
  std::shared_ptr<plat::HeadlessGfxDevice> device;
  std::unique_ptr<ScreenTestApp> app;
  std::unique_ptr<ZEVSysDBAcs> sys;
  std::unique_ptr<ZEVWindow> window;
  std::unique_ptr<ZEVGraphic> graphic;
  std::unique_ptr<ZEVRscMng> rsc;
  std::unique_ptr<ZEVUIMng> ui;
  ScreenTestView view;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<Interface> screen;
};

// The first open widget with the ID below the root (depth first); with
// user data when `data` is given.
ZEVUI* FindWidget(const ZEVUI* root, uint32_t id);
ZEVUI* FindWidget(const ZEVUI* root, uint32_t id, uint32_t data);
std::vector<ZEVUI*> FindWidgets(const ZEVUI* root, uint32_t id);
// A TEXT widget's text, or the resource text of a LABEL or button.
std::string TextOf(const ZEVUI* widget);
// A resource text by number ("" outside the table).
std::string ResourceText(int32_t no);
