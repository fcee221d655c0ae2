/*
 * Drives the whole game from inside its frame loop. Run installs a host, creates an application
 * whose OnFrame first calls Step, and enters WinMain; Step checks the time limit, runs the
 * per-frame hook and lets at most one stage act. The static helpers look widgets up in the open UI
 * and post mouse, key and character messages, which take effect when the program reads its queue.
 * RunChildTest gives a named test a process of its own.
 */
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/ZEVSceneMng.h"
#include "engine/graphics/ZEVEngineHost.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"
#include "game/app/GameScene.h"
#include "game/app/SetupScene.h"
#include "platform/common/Clock.h"
#include "platform/common/EventQueue.h"
#include "platform/common/WindowMessages.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestGameDir.h"

namespace fs = std::filesystem;

namespace {

constexpr useconds_t kFrameSleepMicros = 100;

ZEVSysConfig GameConfig() {
  ZEVSysConfig config = TestSysConfig();
  config.runMode = 2;
  return config;
}

ZEVUI* FindBelow(ZEVUI* root, uint32_t id, std::optional<uint32_t> data) {
  // A closed widget hides its whole subtree from the search. Otherwise a parent is tried before
  // its children; without data an ID match is enough, while data 0 still demands UserData 0.
  if (!root || root->Has(kUIClosed)) return nullptr;
  if (root->ID == id && (!data || root->UserData == *data)) return root;
  for (ZEVUI* child : root->GetChildren())
    if (ZEVUI* found = FindBelow(child, id, data)) return found;
  return nullptr;
}

template <class S>
S& SceneOf(AppSceneIndex index) {
  auto* scene = dynamic_cast<S*>(ZEVSceneMng::GetInstance().GetScene(TarvoApp::Get().SceneNumber(index)));
  // The cast also gives null for a scene of another type, so a wrong index throws here too.
  if (!scene) throw std::logic_error("no such scene");
  return *scene;
}

}  // namespace

class ProgramRun::ScriptedApp : public TarvoApp {
 public:
  explicit ScriptedApp(ProgramRun& run) : run_(run) {}
  int32_t OnFrame() override {
    // Once Step says stop, the application's own frame is skipped and 0 is returned at once.
    if (!run_.Step()) return 0;
    return TarvoApp::OnFrame();
  }

 private:
  ProgramRun& run_;
};

ProgramRun::ProgramRun(uint32_t limitMs) : engine_(GameConfig()), limitMs_(limitMs) {
  const fs::path from = TestGameDir();
  // The targets are relative, so the entries land in the current folder; engine_ is constructed
  // before this body runs.
  for (const char* entry : {"system.zdb", "resource.zdb", "DATA", "SCENARIO", "SOUND"})
    fs::copy(from / entry, entry, fs::copy_options::recursive);
}

ProgramRun::~ProgramRun() = default;

int ProgramRun::Run(std::vector<Stage> stages, std::function<void()> everyFrame) {
  stages_ = std::move(stages);
  everyFrame_ = std::move(everyFrame);
  ZEVEngineHost host;
  ZEVAppHost::Install(&host);
  ScriptedApp app(*this);
  const int code = WinMain(nullptr, nullptr, "", 1);
  // host is a local, so the installed pointer is taken back before it dies.
  ZEVAppHost::Install(nullptr);
  if (next_ < stages_.size()) ADD_FAILURE() << "never came: " << stages_[next_].what << " (frame " << frame_ << ")";
  return code;
}

bool ProgramRun::Step() {
  // The limit runs from the first frame, so start-up time before it is not counted.
  if (frame_++ == 0) startMs_ = plat::MsClock();
  if (plat::MsClock() - startMs_ > limitMs_) return false;
  usleep(kFrameSleepMicros);
  if (everyFrame_) everyFrame_();
  // A stage's condition is asked again frame after frame until it holds, and the stage after it is
  // first looked at one frame later. After the last act the result is false, so that frame is not
  // passed on to the game.
  if (next_ < stages_.size() && stages_[next_].ready()) {
    if (stages_[next_].act) stages_[next_].act();
    ++next_;
  }
  return next_ < stages_.size();
}

ZEVUI* ProgramRun::Find(uint32_t model, uint32_t id, std::optional<uint32_t> data) {
  ZEVUIMng* ui = ZEVUIMng::Current();
  return ui ? FindBelow(ui->FindUI(model), id, data) : nullptr;
}

bool ProgramRun::Clickable(uint32_t model, uint32_t id, std::optional<uint32_t> data) {
  ZEVUI* widget = Find(model, id, data);
  if (!widget) return false;
  for (ZEVUI* w = widget; w; w = w->GetParent())
    if (!w->IsEnabled() || !w->Has(kUIVisible)) return false;
  return true;
}

void ProgramRun::Click(uint32_t model, uint32_t id, std::optional<uint32_t> data) {
  ZEVUI* widget = Find(model, id, data);
  ASSERT_NE(widget, nullptr) << "no widget " << id << " in model " << model;
  int32_t x = 0, y = 0;
  widget->GetAbsolutePos(x, y);
  // A widget at x 100 that is 50 wide is clicked at x 125.
  const intptr_t at = plat::MousePosition(x + widget->Width() / 2, y + widget->Height() / 2);
  for (uint32_t message : {plat::kMsgMouseMove, plat::kMsgLButtonDown, plat::kMsgLButtonUp})
    plat::EventQueue::Post(message, 0, at);
}

std::string ProgramRun::Texts(uint32_t model) {
  std::string texts;
  std::function<void(const ZEVUI*)> walk = [&](const ZEVUI* w) {
    if (!w || w->Has(kUIClosed)) return;
    if (auto* text = dynamic_cast<const ZEVUIText*>(w)) texts += text->Text + "\n";
    for (const ZEVUI* child : w->GetChildren()) walk(child);
  };
  if (ZEVUIMng* ui = ZEVUIMng::Current()) walk(ui->FindUI(model));
  return texts;
}

void ProgramRun::Key(uint32_t virtualKey) { plat::EventQueue::Post(plat::kMsgKeyDown, virtualKey, 0); }

void ProgramRun::Type(const std::string& text932) {
  // Without the cast a byte such as 0x82 would be negative where char is signed and arrive as a
  // huge value.
  for (char c : text932) plat::EventQueue::Post(plat::kMsgChar, static_cast<uint8_t>(c), 0);
}

bool ProgramRun::Running(AppSceneIndex scene) {
  const auto& active = ZEVSceneMng::GetInstance().ActiveList();
  return !active.empty() && active.front() == App().SceneNumber(scene);
}

SetupScene& ProgramRun::Setup() { return SceneOf<SetupScene>(kSceneSetup); }

GameScene& ProgramRun::Game() { return SceneOf<GameScene>(kSceneGame); }

int RunChildTest(const std::string& testName, const std::vector<std::string>& env, std::string* output, int timeoutMs) {
  ScopedTempDir dir;
  const std::string file = dir.File("child.txt");
  int code = -1;
  {
    // The inner block ends the child before its output is read, and dir outlives the child, so the
    // file is still there.
    ChildProcess child(testName, env, file);
    if (!child.Started()) return -1;
    code = child.WaitExit(timeoutMs);
  }
  *output = ReadHostFile(file);
  return code;
}
