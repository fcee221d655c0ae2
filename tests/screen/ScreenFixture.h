#pragma once
// The main screen on the headless backend: the engine in a fresh folder
// holding a copy of the shipped game folder (resource tables, art, sounds,
// map and game data), with the window, the graphics on the recording
// device, the resources, the UI and the sound effects built from it. Tests
// of a small world load their rule world and write their own source map
// before they start the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVSysDBAcs.h"
#include "engine/graphics/ZEVWindow.h"
#include "engine/sound/ZEVMusic.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/app/GameSceneView.h"
#include "game/app/GameSession.h"
#include "game/rules/Rule.h"
#include "game/screen/Interface.h"
#include "game/screen/ToolTip.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessGfxDevice.h"
#include "platform/headless/HeadlessMainWindow.h"
#include "tests/support/ScopedEngine.h"

// Writes an 8-bit source map, one string per row, one character per pixel:
// '.' is sea (0), '1' to '9' and 'A' onward the chip values 1 to 9 and 10 on.
void WriteSourceMap(const std::vector<std::string>& rows, const std::string& file = "DATA\\map.bmp");

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest();
  ~ScreenTest() override;

  // The managers; a test changes the resources or the map before.
  void BuildManagers();
  // The game on the rule world now loaded as "userdb": the session, the
  // tool tip and the main screen, with the refreshes the scene makes,
  // started from kStartSeed.
  void StartGame(const GameSettings& settings = {});
  static constexpr uint32_t kStartSeed = 1;
  void StopGame();

  // One frame of the UI: update, draw, the layers into a fresh record.
  void Frame();
  // The pointer moves to (x, y) (the UI's routing and the window's cursor).
  void MoveTo(int32_t x, int32_t y);
  void Click(int32_t x, int32_t y);
  // Widgets by the IDs of the top-level UI and the children below it.
  ZEVUI* Find(std::initializer_list<uint32_t> path) const;
  // The chip of an area ID.
  ZEVUI* Chip(uint32_t area) const;
  uint32_t PictColor(const ZEVUI& widget) const;
  // The sounds played, by file name.
  std::vector<std::string> Sounds() const { return audio->Played(); }
  plat::HeadlessMainWindow& Window() const;
  Rule& rule() const { return session->GetRule(); }
  static void DeleteGameTrees();

  ScopedEngine engine;
  std::shared_ptr<plat::HeadlessGfxDevice> device;
  plat::HeadlessAudio* audio = nullptr;
  std::unique_ptr<ZEVSysDBAcs> sys;
  std::unique_ptr<ZEVWindow> window;
  std::unique_ptr<ZEVGraphic> graphic;
  std::unique_ptr<ZEVRscMng> rsc;
  std::unique_ptr<ZEVUIMng> ui;
  std::unique_ptr<ZEVMusic> music;
  std::unique_ptr<GameSceneView> view;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<ToolTip> toolTip;
  std::unique_ptr<Interface> screen;
};
