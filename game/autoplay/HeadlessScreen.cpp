/*
 * Builds the engine's managers over a recording device and runs a game session with its main
 * screen on top of them. Input helpers turn a widget into pointer and button calls on the UI
 * manager, whose events come back through App to the screen. CopyGameData, where it is used, has
 * to run before the constructor, which reads the data bases from the current folder. StartGame
 * must come before RunToPhase or GetRule, since both use the session without a test.
 */
#include "game/autoplay/HeadlessScreen.h"

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVSysDBAcs.h"
#include "engine/graphics/ZEVTexture.h"
#include "engine/graphics/ZEVWindow.h"
#include "engine/ui/ZEVUIButton.h"
#include "engine/ui/ZEVUILabel.h"
#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"
#include "game/autoplay/GameFolder.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/ScreenText.h"
#include "platform/common/Files.h"
#include "platform/headless/HeadlessGfxDevice.h"

namespace {

// The textures the game scene loads for its screen.
constexpr uint32_t kSceneTextures[] = {4, 5};
constexpr const char* kDataBases[][2] = {
    {"system.zdb", "systemdb"}, {"resource.zdb", "resourcedb"}, {"DATA\\data.zdb", "userdb"}};

void CopyFolder(const std::string& from, const std::string& to) {
  plat::MakeDir(to);
  for (const plat::FoundFile& f : plat::FindFiles(from + "\\*")) {
    // Following these two entries would make the recursion run in circles.
    if (f.name == "." || f.name == "..") continue;
    if (f.isDirectory)
      CopyFolder(from + "\\" + f.name, to + "\\" + f.name);
    else if (!plat::CopyFile(from + "\\" + f.name, to + "\\" + f.name, false))
      ZEV_THROW(kExcFileFailed, "ファイルの複写に失敗(file=%s)", (from + "\\" + f.name).c_str());
  }
}

bool PointAt(ZEVUIMng& ui, const ZEVUI* widget) {
  if (!widget) return false;
  // The centre starts in the widget's own coordinates and is turned into screen coordinates in
  // place: a 100 by 20 widget with its corner at (40, 60) puts the pointer at (90, 70).
  int32_t x = widget->Width() / 2, y = widget->Height() / 2;
  widget->GetAbsolutePos(x, y);
  ui.OnMouseMove(x, y);
  return true;
}

}  // namespace

void HeadlessScreen::App::OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) {
  // Between games the screen is null, and events are dropped.
  if (screen) screen->OnUIEvent(ui, code, p1, p2);
}

void HeadlessScreen::CopyGameData(const std::string& gameDir) {
  for (const char* file : {"system.zdb", "resource.zdb"})
    if (!plat::CopyFile(gameDir + "\\" + file, file, false))
      ZEV_THROW(kExcFileFailed, "ファイルの複写に失敗(file=%s)", file);
  // The chip cache the game writes itself is left behind.
  plat::MakeDir("DATA");
  // DATA has to exist by now, because its ui folder and the two files below go into it.
  for (const char* folder : {"SCENARIO", "SOUND", "DATA\\ui"}) CopyFolder(gameDir + "\\" + folder, folder);
  for (const char* file : {"DATA\\data.zdb", "DATA\\map.bmp"})
    if (!plat::CopyFile(gameDir + "\\" + file, file, false))
      ZEV_THROW(kExcFileFailed, "ファイルの複写に失敗(file=%s)", file);
}

HeadlessScreen::HeadlessScreen() {
  // The trees are replaced before any manager is built, since the resource manager makes its
  // tables from "resourcedb".
  for (const auto& [file, tree] : kDataBases) {
    ZEVDBMng::GetInstance().DeleteTreeIfThere(tree);
    ZEVDBMng::GetInstance().ParseFile(file, tree);
  }
  device = std::make_shared<plat::HeadlessGfxDevice>();
  app = std::make_unique<App>();
  sys = std::make_unique<ZEVSysDBAcs>();
  window = std::make_unique<ZEVWindow>();
  graphic = std::make_unique<ZEVGraphic>(device);
  rsc = std::make_unique<ZEVRscMng>();
  ui = std::make_unique<ZEVUIMng>();
  for (uint32_t no : kSceneTextures) graphic->GetTexture(no)->Load();
}

HeadlessScreen::~HeadlessScreen() {
  // The resets are written out, in reverse order of creation, because members would otherwise be
  // destroyed after this body, when the data bases are already deleted.
  EndGame();
  ui.reset();
  rsc.reset();
  graphic.reset();
  window.reset();
  sys.reset();
  app.reset();
  for (const char* tree : {"send", "userdb", "resourcedb", "systemdb"}) ZEVDBMng::GetInstance().DeleteTreeIfThere(tree);
}

void HeadlessScreen::EndGame() {
  // The order matters: events are cut off first, so closing the widgets can't call into the
  // screen, and the screen goes before the session it was built on. The null tests and resets let
  // this run with no game, or twice.
  if (app) app->screen = nullptr;
  if (ui) ui->CloseAll();
  screen.reset();
  session.reset();
}

void HeadlessScreen::StartGame(const GameSettings& settings, GameLink* link, const std::string& scenario) {
  // The old session and screen must go before the scenario records are replaced under them.
  EndGame();
  GameFolder::LoadScenario(scenario);
  session = std::make_unique<GameSession>(settings, ScreenText, view, link);
  screen = std::make_unique<Interface>(*session);
  screen->LocalGod = uint32_t(settings.localSide);
  app->screen = screen.get();
}

bool HeadlessScreen::RunToPhase(int32_t phase) {
  // The phase is tested before each update, so a game already in it isn't advanced. The test after
  // the loop also accepts a phase reached by the twentieth update.
  for (int i = 0; i < 20 && ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value != phase; ++i)
    if (!session->Update()) return false;
  return ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value == phase;
}

void HeadlessScreen::Frame() {
  ui->Update();
  ui->Draw();
  // Clears what the UI pass recorded, so that after a frame the device holds the calls of the
  // layer drawing alone.
  device->ClearCalls();
  graphic->DrawLayers();
}

bool HeadlessScreen::Hover(const ZEVUI* widget) { return PointAt(*ui, widget); }

bool HeadlessScreen::Click(const ZEVUI* widget) {
  // True means that the input was sent, not that the widget reacted to it.
  if (!PointAt(*ui, widget)) return false;
  ui->OnLButtonDown();
  ui->OnLButtonUp();
  return true;
}

bool HeadlessScreen::RightClick(const ZEVUI* widget) {
  if (!PointAt(*ui, widget)) return false;
  ui->OnRButtonDown();
  ui->OnRButtonUp();
  return true;
}

void HeadlessScreen::Type(const std::string& bytes) {
  // The cast keeps bytes from 0x80 up positive where char is signed: 0x83 goes in as 131, not
  // -125.
  for (char c : bytes) ui->OnChar(uint8_t(c), 0);
}

std::vector<ZEVUI*> HeadlessScreen::FindAll(const ZEVUI* root, uint32_t id) {
  std::vector<ZEVUI*> found;
  if (!root) return found;
  for (ZEVUI* child : root->GetChildren()) {
    // A closed widget hides its whole subtree. The root itself is neither tested nor returned.
    if (child->Has(kUIClosed)) continue;
    if (child->ID == id) found.push_back(child);
    for (ZEVUI* deeper : FindAll(child, id)) found.push_back(deeper);
  }
  return found;
}

ZEVUI* HeadlessScreen::Find(const ZEVUI* root, uint32_t id) {
  const std::vector<ZEVUI*> all = FindAll(root, id);
  return all.empty() ? nullptr : all.front();
}

ZEVUI* HeadlessScreen::Find(const ZEVUI* root, uint32_t id, uint32_t data) {
  for (ZEVUI* widget : FindAll(root, id))
    if (widget->UserData == data) return widget;
  return nullptr;
}

std::string HeadlessScreen::TextOf(const ZEVUI* widget) {
  // A null widget fails all three casts and gives the empty text.
  if (const auto* text = dynamic_cast<const ZEVUIText*>(widget)) return text->Text;
  if (const auto* label = dynamic_cast<const ZEVUILabel*>(widget)) return ScreenText(label->TextNo);
  if (const auto* button = dynamic_cast<const ZEVUIButton*>(widget)) return ScreenText(button->TextNo);
  return "";
}
