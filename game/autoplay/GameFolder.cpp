/*
 * Mounts the game's data in the global database and puts scenarios into it. The constructor must
 * come first: it sets the process's current folder, and the relative paths used by the search and
 * the parses depend on it. A caller then picks a file and passes it to LoadScenario.
 */
#include "game/autoplay/GameFolder.h"

#include <cstdlib>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVRscMng.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/ScreenText.h"
#include "platform/common/Files.h"

GameFolder::GameFolder() {
  const char* dir = std::getenv("TARVO_GAME_DIR");
  // An empty variable counts as unset.
  if (dir && *dir && !plat::ChangeDir(dir)) ZEV_THROW(kExcFileFailed, "ゲームフォルダがない(dir=%s)", dir);
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  db.DeleteTreeIfThere("userdb");
  db.ParseFile("DATA\\data.zdb", "userdb");
  // Unlike "userdb", a resource tree that is already mounted is kept.
  if (!db.FindRecord("resourcedb", ZEV_DBREC_DIRECTORY, false)) db.ParseFile("resource.zdb", "resourcedb");
  // The resource tables now, while the game folder is the current one: their
  // bitmaps are files of it, and callers may work elsewhere afterwards.
  ZEVRscMng::GetInstance();
}

std::vector<std::string> GameFolder::Scenarios() const {
  std::vector<std::string> files;
  for (const plat::FoundFile& f : plat::FindFiles("SCENARIO\\sce_*.zdb"))
    if (!f.isDirectory) files.push_back("SCENARIO\\" + f.name);
  return files;
}

std::string GameFolder::FirstScenario() const {
  const std::vector<std::string> files = Scenarios();
  if (files.empty()) ZEV_THROW(kExcFileFailed, "シナリオがない(dir=%s)", "SCENARIO");
  return files.front();
}

void GameFolder::LoadScenario(const std::string& file) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // Drops the scenario branch alone, so the tables from data.zdb stay. The records are attached
  // after the parse because the old ones are gone.
  db.DeleteTreeIfThere("userdb.SCENARIO");
  db.ParseFile(file, "userdb");
  ZEVAppDBAcs::GetInstance().LoadRecords();
}

std::string GameFolder::Text(int32_t no) const { return ScreenText(no); }
