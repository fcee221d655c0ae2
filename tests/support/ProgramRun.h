#pragma once
// The game program as a player starts it, run inside this test process: the
// generated game folder copied into a fresh folder, the engine started there
// in run mode 2 on the headless backend, the game's application object and
// the engine's entry function. A list of stages drives it: each waits for
// its condition, checked before every frame, then acts, mostly by posting
// input to the window's message queue as a player's mouse and keys would.
//
// The program's managers live until the process ends, so a program runs
// once per process: the tests run it in a child process (RunChildTest).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/app/TarvoApp.h"
#include "tests/support/ScopedEngine.h"

class GameScene;
class SetupScene;
class ZEVUI;

struct Stage {
  std::string what;
  std::function<bool()> ready;
  std::function<void()> act;
};

class ProgramRun {
 public:
  // The whole program fails the test if it takes longer. The stages wait
  // on other threads and processes (the network), so the limit is time, not
  // frames; each frame sleeps a little, so a waiting program leaves the
  // machine to them.
  explicit ProgramRun(uint32_t limitMs = 120000);
  ~ProgramRun();

  // Runs the entry function until every stage is done; its exit code. A
  // stage that never comes fails the test, naming it. `everyFrame` runs
  // before the stages each frame.
  int Run(std::vector<Stage> stages, std::function<void()> everyFrame = {});

  uint32_t Frame() const { return frame_; }
  const ScopedEngine& Engine() const { return engine_; }

  // The first widget with the ID (and the user data, when given) anywhere in
  // the open UI of the model; null when it is not open or not there.
  static ZEVUI* Find(uint32_t model, uint32_t id, std::optional<uint32_t> data = {});
  // The widget can take a click: found, shown, enabled all the way up.
  static bool Clickable(uint32_t model, uint32_t id, std::optional<uint32_t> data = {});
  // Pointer to the widget's centre, left button down and up there.
  static void Click(uint32_t model, uint32_t id, std::optional<uint32_t> data = {});
  // Every text the open UI of the model shows in its TEXT widgets, one a
  // line (a message log's lines, in order).
  static std::string Texts(uint32_t model);
  static void Key(uint32_t virtualKey);
  // Code page 932 bytes, one character message each.
  static void Type(const std::string& text932);

  static TarvoApp& App() { return TarvoApp::Get(); }
  static bool Running(AppSceneIndex scene);
  static SetupScene& Setup();
  static GameScene& Game();

 private:
  class ScriptedApp;
  bool Step();

  ScopedEngine engine_;
  uint32_t limitMs_;
  uint32_t startMs_ = 0;
  uint32_t frame_ = 0;
  std::vector<Stage> stages_;
  size_t next_ = 0;
  std::function<void()> everyFrame_;
};

// Runs one test of this program in a child process with the extra
// environment; its exit code, with what it printed in *output.
int RunChildTest(const std::string& testName, const std::vector<std::string>& env, std::string* output,
                 int timeoutMs = 600000);
