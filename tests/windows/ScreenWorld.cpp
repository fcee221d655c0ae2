/*
 * Builds a playable game screen without a display. The constructor copies the game data, parses
 * the data bases and then creates the managers; the destructor takes the managers down in the
 * opposite order. StartGame loads a scenario into the user data base and builds the session and
 * the main screen over it, which RunToPhase relies on. A click goes from a found widget through
 * PointAt to the UI manager, and UI events come back through ScreenTestApp to whichever screen is
 * current.
 */
#include "tests/windows/ScreenWorld.h"

#include <filesystem>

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
#include "game/rules/ZEVAppDBAcs.h"
#include "platform/headless/HeadlessGfxDevice.h"
#include "tests/support/TestGameDir.h"

namespace fs = std::filesystem;

namespace {

// The textures the game scene loads for its screen.
constexpr uint32_t kSceneTextures[] = {4, 5};

// The game folder's data, not the program or the caches it writes.
void CopyGameData() {
  // The targets are relative to the current folder, and the copies throw if a file is already
  // there, so the folder must start without them.
  const fs::path from = TestGameDir();
  for (const char* file : {"system.zdb", "resource.zdb"}) fs::copy_file(from / file, file);
  for (const char* folder : {"DATA", "SCENARIO", "SOUND"}) fs::copy(from / folder, folder, fs::copy_options::recursive);
  fs::remove_all("DATA/tmp");
}

// A tree already under the prefix is dropped first, so the result holds the records of this file
// alone.
void Parse(const std::string& file, const std::string& prefix) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  if (db.FindRecord(prefix, ZEV_DBREC_ANY, false)) db.DeleteRecord(prefix, true);
  db.ParseFile(file, prefix);
}

// Half the size is the centre in the widget's own coordinates, which GetAbsolutePos shifts in
// place: a widget of 40 by 21 gives (20, 10) plus its position. Only null is refused; a disabled
// widget still gets the pointer.
bool PointAt(ZEVUIMng& ui, const ZEVUI* widget) {
  if (!widget) return false;
  int32_t x = widget->Width() / 2, y = widget->Height() / 2;
  widget->GetAbsolutePos(x, y);
  ui.OnMouseMove(x, y);
  return true;
}

}  // namespace

// Events that arrive while no game is running are dropped.
void ScreenTestApp::OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) {
  if (screen) screen->OnUIEvent(ui, code, p1, p2);
}

ScreenWorld::ScreenWorld() {
  engine = std::make_unique<ScopedEngine>();
  MoveEngineRootHere();
  CopyGameData();
  Parse("system.zdb", "systemdb");
  Parse("resource.zdb", "resourcedb");
  Parse("DATA\\data.zdb", "userdb");
  device = std::make_shared<plat::HeadlessGfxDevice>();
  app = std::make_unique<ScreenTestApp>();
  sys = std::make_unique<ZEVSysDBAcs>();
  window = std::make_unique<ZEVWindow>();
  graphic = std::make_unique<ZEVGraphic>(device);
  rsc = std::make_unique<ZEVRscMng>();
  ui = std::make_unique<ZEVUIMng>();
  for (uint32_t no : kSceneTextures) graphic->GetTexture(no)->Load();
}

ScreenWorld::~ScreenWorld() {
  EndGame();
  ui.reset();
  rsc.reset();
  graphic.reset();
  window.reset();
  sys.reset();
  app.reset();
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  for (const char* tree : {"userdb", "send"})
    if (db.FindRecord(tree, ZEV_DBREC_ANY, false)) db.DeleteRecord(tree, true);
  DeleteSystemAndResourceDbs();
  engine.reset();
}

// The app lets go of the screen first, so events raised by closing the widgets can't reach it. The
// screen goes before the session it was built on. The null checks and resets allow a call with no
// game running.
void ScreenWorld::EndGame() {
  if (app) app->screen = nullptr;
  if (ui) ui->CloseAll();
  screen.reset();
  session.reset();
}

void ScreenWorld::StartGame(const GameSettings& settings, GameLink* link, const std::string& scenario) {
  EndGame();
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // The previous scenario's records must go before the new file is parsed into the same tree.
  if (db.FindRecord("userdb.SCENARIO", ZEV_DBREC_DIRECTORY, false)) db.DeleteRecord("userdb.SCENARIO", true);
  db.ParseFile(scenario, "userdb");
  ZEVAppDBAcs::GetInstance().LoadRecords();
  session = std::make_unique<GameSession>(settings, ResourceText, view, link);
  screen = std::make_unique<Interface>(*session);
  screen->LocalGod = uint32_t(settings.localSide);
  app->screen = screen.get();
}

// The phase is tested before each update, so a phase already reached costs none, and once more
// after the loop to count the twentieth.
bool ScreenWorld::RunToPhase(int32_t phase) {
  for (int i = 0; i < 20 && ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value != phase; ++i)
    if (!session->Update()) return false;
  return ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value == phase;
}

void ScreenWorld::Frame() {
  ui->Update();
  ui->Draw();
  // Cleared after the UI has drawn, so the device is left with the calls of DrawLayers alone.
  device->ClearCalls();
  graphic->DrawLayers();
}

bool ScreenWorld::Hover(const ZEVUI* widget) { return PointAt(*ui, widget); }

bool ScreenWorld::Click(const ZEVUI* widget) {
  if (!PointAt(*ui, widget)) return false;
  ui->OnLButtonDown();
  ui->OnLButtonUp();
  return true;
}

bool ScreenWorld::RightClick(const ZEVUI* widget) {
  if (!PointAt(*ui, widget)) return false;
  ui->OnRButtonDown();
  ui->OnRButtonUp();
  return true;
}

void ScreenWorld::Type(const std::string& bytes) {
  // The cast keeps bytes from 0x80 up positive: 0x83 arrives as 131, not -125 where char is
  // signed.
  for (char c : bytes) ui->OnChar(uint8_t(c), 0);
}

std::vector<ZEVUI*> FindWidgets(const ZEVUI* root, uint32_t id) {
  std::vector<ZEVUI*> found;
  if (!root) return found;
  for (ZEVUI* child : root->GetChildren()) {
    // A closed widget stays in the tree until a frame deletes it; skipping it skips everything
    // below it too.
    if (child->Has(kUIClosed)) continue;
    if (child->ID == id) found.push_back(child);
    for (ZEVUI* deeper : FindWidgets(child, id)) found.push_back(deeper);
  }
  return found;
}

ZEVUI* FindWidget(const ZEVUI* root, uint32_t id) {
  const std::vector<ZEVUI*> all = FindWidgets(root, id);
  return all.empty() ? nullptr : all.front();
}

ZEVUI* FindWidget(const ZEVUI* root, uint32_t id, uint32_t data) {
  for (ZEVUI* widget : FindWidgets(root, id))
    if (widget->UserData == data) return widget;
  return nullptr;
}

std::string ResourceText(int32_t no) {
  ZEVRscMng& texts = ZEVRscMng::GetInstance();
  return no >= 0 && uint32_t(no) < texts.GetTextCount() ? texts.GetText(uint32_t(no)) : std::string();
}

std::string TextOf(const ZEVUI* widget) {
  if (const auto* text = dynamic_cast<const ZEVUIText*>(widget)) return text->Text;
  if (const auto* label = dynamic_cast<const ZEVUILabel*>(widget)) return ResourceText(int32_t(label->TextNo));
  if (const auto* button = dynamic_cast<const ZEVUIButton*>(widget)) return ResourceText(int32_t(button->TextNo));
  return "";
}
