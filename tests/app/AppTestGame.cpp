/*
 * Builds a playable game folder in the current folder and starts game sessions on it. Copying
 * comes first, then the parsing of both data bases, then the texts and the default scenario. The
 * phase checks read the process-wide data base, not the session.
 */
#include "tests/app/AppTestGame.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "game/autoplay/GameFolder.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/ScreenText.h"
#include "platform/common/Files.h"
#include "tests/support/TestGameDir.h"

namespace fs = std::filesystem;

AppTestGame::AppTestGame() {
  // A failed load is reported with its code and message and thrown on, so no test runs on a
  // half-made folder.
  try {
    Prepare();
  } catch (const ZEVException& e) {
    ADD_FAILURE() << "game folder: " << e.code << " " << e.message;
    throw;
  }
}

void AppTestGame::Prepare() {
  const fs::path from = TestGameDir();
  fs::create_directories("DATA");
  // copy_file throws when the target exists, so the current folder has to be a fresh one.
  fs::copy_file(from / "DATA" / "data.zdb", "DATA/data.zdb");
  // The resource tables' bitmap files.
  fs::copy_file(from / "DATA" / "map.bmp", "DATA/map.bmp");
  fs::copy(from / "DATA" / "ui", "DATA/ui", fs::copy_options::recursive);
  fs::copy(from / "SCENARIO", "SCENARIO", fs::copy_options::recursive);
  fs::copy(from / "SOUND", "SOUND", fs::copy_options::recursive);
  fs::copy_file(from / "resource.zdb", "resource.zdb");
  // The data base lives as long as the process; a test before this one
  // may have left its trees.
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  for (const char* tree : {"userdb", "resourcedb", "send"}) db.DeleteTreeIfThere(tree);
  db.ParseFile("DATA\\data.zdb", "userdb");
  db.ParseFile("resource.zdb", "resourcedb");
  texts_ = std::make_unique<ZEVRscMng>();
  Load(kScenario);
}

AppTestGame::~AppTestGame() = default;

void AppTestGame::Load(const std::string& file) const { GameFolder::LoadScenario(file); }

std::string AppTestGame::Text(int32_t no) { return ScreenText(no); }

std::unique_ptr<GameSession> AppTestGame::Start(const GameSettings& settings, GameView& view, GameLink* link) const {
  return std::make_unique<GameSession>(settings, Text, view, link);
}

// The phase is checked before each update and once after the last: a session already there is not
// stepped, and a phase reached by the last step still counts.
bool RunToPhase(GameSession& session, int32_t phase, int32_t steps) {
  for (int32_t i = 0; i < steps; ++i) {
    if (ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value == phase) return true;
    if (!session.Update()) return false;
  }
  return ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value == phase;
}

std::string GameFile(const std::string& path932) {
  std::FILE* f = plat::Open(path932, "rb");
  if (!f) return {};
  std::string bytes;
  char buffer[65536];
  // A file of 70000 bytes comes in as 65536 and then 4464; a read of 0 ends the loop, at the end
  // of the file or on an error.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}
