#pragma once
// A game folder for the game core's tests: the engine started in a fresh
// temporary folder holding copies of the generated game's data and
// scenarios, the game data mounted as "userdb", the resource texts read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ZEVRscMng.h"
#include "game/app/GameSession.h"
#include "game/app/GameView.h"
#include "game/rules/TurnPhase.h"
#include "tests/support/ScopedEngine.h"

// Remembers what the core told the screen.
class RecordingView : public GameView {
 public:
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  void PlaySound(uint32_t number) override { sounds.push_back(number); }
  void SetTurnEnded(bool ended) override { turnEnded.push_back(ended); }
  std::vector<std::string> notices;
  std::vector<uint32_t> sounds;
  std::vector<bool> turnEnded;
};

class AppTestGame {
 public:
  AppTestGame();
  ~AppTestGame();

  // Replaces the loaded scenario by a file (game path) and attaches the
  // game's records, as set-up does before the game scene starts.
  void Load(const std::string& file) const;
  static std::string Text(int32_t no);
  GameSession::TextSource Texts() const { return Text; }
  // A session on the loaded game.
  std::unique_ptr<GameSession> Start(const GameSettings& settings, GameView& view, GameLink* link = nullptr) const;

  const ScopedEngine& Engine() const { return engine_; }

  static constexpr const char* kScenario = "SCENARIO\\sce_01.zdb";

 private:
  void Prepare();

  ScopedEngine engine_;
  std::unique_ptr<ZEVRscMng> texts_;
};

// Steps the session until the phase is reached (at most `steps` updates);
// whether it was.
bool RunToPhase(GameSession& session, int32_t phase, int32_t steps = 20);

// The host file's bytes relative to the current folder ("" when missing).
std::string GameFile(const std::string& path932);
