#pragma once
// The generated game folder as the headless game uses it: the game's data
// mounted as "userdb", the shipped scenarios, loading one of them the way the
// set-up scene starts a game, and the resource texts.
#include <cstdint>
#include <string>
#include <vector>

class GameFolder {
 public:
  // Makes the folder named by TARVO_GAME_DIR (else the current one) the
  // current folder and mounts "DATA\data.zdb" (replacing whatever "userdb"
  // held) and "resource.zdb", and builds the resource tables from it.
  GameFolder();

  // The shipped scenario files, "SCENARIO\sce_*.zdb" in name order.
  std::vector<std::string> Scenarios() const;
  // The first of them; raises -4 when there is none.
  std::string FirstScenario() const;
  // Replaces any loaded scenario by the file's and attaches the game's
  // records to it.
  static void LoadScenario(const std::string& file);
  // Resource text by number.
  std::string Text(int32_t no) const;
};
