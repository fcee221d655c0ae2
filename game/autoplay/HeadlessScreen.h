#pragma once
// The game screen without a display, for tests, benchmarks and tools that
// drive the planning windows: the window, the graphics on the recording
// device, the resources and the UI manager built from the game's data bases
// in the current folder, a game session and the main screen over it. Input
// goes through the UI manager as a player's would (the pointer to a
// widget's centre, the button down and up), and UI events reach the main
// screen as the game scene hands them on. The engine must be running.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ZEVApp.h"
#include "engine/ui/ZEVUI.h"
#include "game/app/GameSession.h"
#include "game/app/GameView.h"
#include "game/screen/Interface.h"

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

class HeadlessScreen {
 public:
  static constexpr const char* kScenario = "SCENARIO\\sce_01.zdb";

  // Remembers the sounds the session and the windows play.
  class View : public GameView {
   public:
    void PlaySound(uint32_t number) override { sounds.push_back(number); }
    std::vector<uint32_t> sounds;
  };

  // Hands every UI event to the main screen, as the game scene does.
  class App : public ZEVApp {
   public:
    void OnInit() override {}
    void OnExit() override {}
    void OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) override;
    Interface* screen = nullptr;
  };

  // Copies the game folder's data (not its program, caches or saves) into
  // the current folder.
  static void CopyGameData(const std::string& gameDir);

  // Reads the data bases of the current folder and builds the managers.
  HeadlessScreen();
  // Ends the game and drops the managers and the data bases.
  ~HeadlessScreen();
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;

  // A new game of the scenario; the previous one ends. The link is borrowed
  // (null in a local game).
  void StartGame(const GameSettings& settings, GameLink* link = nullptr, const std::string& scenario = kScenario);
  void EndGame();
  // Session updates until the phase is reached (at most 20); whether it was.
  bool RunToPhase(int32_t phase);

  Rule& GetRule() const { return session->GetRule(); }

  // One frame of the UI manager (closed widgets are deleted) and its layers.
  void Frame();

  // False when there is no widget to point at.
  bool Hover(const ZEVUI* widget);
  bool Click(const ZEVUI* widget);
  bool RightClick(const ZEVUI* widget);
  // One character message per byte to the focused widget.
  void Type(const std::string& bytes);

  // The open widgets with the ID below the root, depth first; the first of
  // them, or the first with the user data.
  static std::vector<ZEVUI*> FindAll(const ZEVUI* root, uint32_t id);
  static ZEVUI* Find(const ZEVUI* root, uint32_t id);
  static ZEVUI* Find(const ZEVUI* root, uint32_t id, uint32_t data);
  // A TEXT widget's text, or the resource text of a LABEL or button.
  static std::string TextOf(const ZEVUI* widget);

  std::shared_ptr<plat::HeadlessGfxDevice> device;
  std::unique_ptr<App> app;
  std::unique_ptr<ZEVSysDBAcs> sys;
  std::unique_ptr<ZEVWindow> window;
  std::unique_ptr<ZEVGraphic> graphic;
  std::unique_ptr<ZEVRscMng> rsc;
  std::unique_ptr<ZEVUIMng> ui;
  View view;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<Interface> screen;
};
