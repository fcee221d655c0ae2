/*
 * Sets up and tears down the main screen for a test. The constructor copies the game folder into
 * the current directory and parses its two data bases; BuildManagers then makes the engine
 * objects, and StartGame puts the session and screen on top of them. From there MoveTo and Click
 * feed the UI, Frame draws it, and Find, Chip and PictColor read widgets back. The destructor
 * undoes this in reverse: game, managers, trees.
 */
#include "tests/screen/ScreenFixture.h"

#include <filesystem>

#include "engine/core/ZEVRandom.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVBitmapIF_8.h"
#include "engine/graphics/ZEVRscPict.h"
#include "engine/ui/ZEVUIImage.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/ScreenText.h"
#include "tests/support/TestGameDir.h"

namespace fs = std::filesystem;

ScreenTest::ScreenTest() {
  const fs::path from = TestGameDir();
  // The targets are relative paths, and copy_file without options throws if the file exists, so
  // each test needs an empty folder.
  for (const char* file : {"system.zdb", "resource.zdb"}) fs::copy_file(from / file, file);
  for (const char* folder : {"DATA", "SCENARIO", "SOUND"}) fs::copy(from / folder, folder, fs::copy_options::recursive);
  fs::remove_all("DATA/tmp");
  // The data base lives as long as the process: earlier tests may have
  // left their trees.
  DeleteGameTrees();
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  db.ParseFile("system.zdb", "systemdb");
  db.ParseFile("resource.zdb", "resourcedb");
  device = std::make_shared<plat::HeadlessGfxDevice>();
}

ScreenTest::~ScreenTest() {
  StopGame();
  music.reset();
  ui.reset();
  rsc.reset();
  graphic.reset();
  window.reset();
  sys.reset();
  DeleteGameTrees();
}

void ScreenTest::DeleteGameTrees() {
  DeleteSystemAndResourceDbs();
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // The constructor parses neither tree, so a test may not have loaded them.
  for (const char* tree : {"userdb", "send"}) db.DeleteTreeIfThere(tree);
}

void WriteSourceMap(const std::vector<std::string>& rows, const std::string& file) {
  ZEVBitmap map(uint32_t(rows.front().size()), uint32_t(rows.size()), 8);
  ZEVBitmapIF_8 pixels(&map);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      // Relies on digits sorting before capitals: '7' gives 7, 'C' gives 'C' - 'A' + 10 = 12. The
      // first row sets the bitmap's width, so rows must not be empty and no row may be longer than
      // the first.
      const int value = c == '.' ? 0 : c <= '9' ? c - '0' : c - 'A' + 10;
      pixels.SetPixel(int32_t(x), int32_t(y), CColorPalette_8(uint8_t(value)));
    }
  fs::create_directories("DATA");
  map.Save(file);
}

void ScreenTest::BuildManagers() {
  sys = std::make_unique<ZEVSysDBAcs>();
  window = std::make_unique<ZEVWindow>();
  graphic = std::make_unique<ZEVGraphic>(device);
  rsc = std::make_unique<ZEVRscMng>();
  ui = std::make_unique<ZEVUIMng>();
  auto backend = std::make_unique<plat::HeadlessAudio>();
  // Taken before the move hands the backend to ZEVMusic; Sounds() reads through this plain
  // pointer.
  audio = backend.get();
  music = std::make_unique<ZEVMusic>(std::move(backend));
}

void ScreenTest::StartGame(const GameSettings& settings) {
  // The game's draws (monsters arising, the computer's plans) from a fixed
  // seed, so every run sees the same world and turn.
  ZEVRandom::Seed(kStartSeed);
  view = std::make_unique<GameSceneView>();
  session = std::make_unique<GameSession>(settings, ScreenText, *view, nullptr);
  toolTip = std::make_unique<ToolTip>();
  screen = std::make_unique<Interface>(*session);
  view->SetScreen(screen.get());
  screen->LocalGod = uint32_t(settings.localSide);
  screen->UpdateStatusPanel();
  screen->UpdatePowerPanel();
  screen->UpdateMapColor();
}

// Each step tolerates null, so the destructor can call this after a test has already stopped the
// game.
void ScreenTest::StopGame() {
  if (ui) ui->CloseAll();
  // The view was given a plain pointer to the screen, so it is cleared before the screen is
  // destroyed.
  if (view) view->SetScreen(nullptr);
  screen.reset();
  toolTip.reset();
  session.reset();
  view.reset();
}

void ScreenTest::Frame() {
  ui->Update();
  ui->Draw();
  // Cleared after the UI's draw, so the record holds only what DrawLayers sends.
  device->ClearCalls();
  graphic->DrawLayers();
}

plat::HeadlessMainWindow& ScreenTest::Window() const {
  return static_cast<plat::HeadlessMainWindow&>(plat::MainWindow::Get());
}

void ScreenTest::MoveTo(int32_t x, int32_t y) {
  Window().SetCursor(x, y);
  ui->OnMouseMove(x, y);
}

void ScreenTest::Click(int32_t x, int32_t y) {
  MoveTo(x, y);
  ui->OnLButtonDown();
  ui->OnLButtonUp();
}

// The first ID is looked up among the top-level UIs, each later one among the children of the
// widget just found. An empty path or a missing step gives null.
ZEVUI* ScreenTest::Find(std::initializer_list<uint32_t> path) const {
  ZEVUI* widget = nullptr;
  for (uint32_t id : path) {
    widget = widget ? widget->FindChild(id) : ui->FindUI(id);
    if (!widget) return nullptr;
  }
  return widget;
}

ZEVUI* ScreenTest::Chip(uint32_t area) const {
  ZEVUI* map = ui->FindUI(Interface::kMapPanel);
  return map ? map->FindChildByData(area) : nullptr;
}

// The cast is unchecked: the widget must be a ZEVUIImage.
uint32_t ScreenTest::PictColor(const ZEVUI& widget) const {
  return rsc->GetPict(static_cast<const ZEVUIImage&>(widget).PictNo).Color;
}
