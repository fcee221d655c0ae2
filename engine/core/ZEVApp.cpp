/*
 * Takes the program from its arguments to its exit code. WinMain needs the application object to
 * exist already; it builds the managers, calls OnInit, runs the loop chosen by SysConfig.runMode,
 * then calls OnExit and takes down the window and the scenes. Both loops hand their messages to
 * the installed host, whose window procedure leads back to OnMessage. A ZEVException from
 * building, OnInit or the loop skips straight to the clean-up.
 */
#include "engine/core/ZEVApp.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/ZEVAppHost.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVSceneMng.h"
#include "engine/core/ZEVSysConfig.h"
#include "engine/db/ZEVDBMng.h"
#include "platform/common/Backend.h"
#include "platform/common/Clock.h"
#include "platform/common/EventQueue.h"
#include "platform/common/MessageBox.h"
#include "platform/common/Text.h"
#include "platform/common/WindowMessages.h"

ZEVApp* ZEVApp::instance = nullptr;

namespace {

constexpr uint32_t kInactiveSleepMs = 100;

// Raises instead of returning null, so callers use the result unchecked.
ZEVAppHost& Host() {
  ZEVAppHost* host = ZEVAppHost::Installed();
  if (!host) ZEV_THROW(kExcCreateFailed, "ウィンドウの作成に失敗(ホスト未登録)");
  return *host;
}

void ShowExceptionBox(const ZEVException& e) {
  char text[256];
  std::snprintf(text, sizeof text, "例外が発生しました。アプリケーションを終了します。（例外コード：%d）", int(e.code));
  plat::MessageBox(text, "エラー");
}

// The entry steps that build the managers of the run mode.
void BuildManagers(int32_t runMode) {
  ZEVDBMng::GetInstance();
  if (runMode != 0) Host().BuildManagers(runMode);
  if (runMode == 2) ZEVSceneMng::GetInstance();
}

// Route one input message to the UI manager; false for other messages.
bool RouteInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  bool gameLoop = SysConfig.runMode == 2;
  // Both coordinates are packed in lParam, x in the low 16 bits: 0x00C80140 is x 320, y 200.
  int32_t x = int32_t(uint32_t(lParam) & 0xFFFFu);
  int32_t y = int32_t((uint32_t(lParam) >> 16) & 0xFFFFu);
  switch (message) {
    case plat::kMsgKeyDown:
      if (gameLoop) Host().OnKeyDown(wParam, lParam);
      // Outside run mode 2 the input is dropped but still counts as handled, so OnMessage returns
      // 0 for it.
      return true;
    case plat::kMsgChar:
      if (gameLoop) Host().OnChar(wParam, lParam);
      return true;
    case plat::kMsgMouseMove:
      if (gameLoop) Host().OnMouseMove(x, y);
      return true;
    case plat::kMsgLButtonDown:
    case plat::kMsgLButtonUp:
    case plat::kMsgRButtonDown:
    case plat::kMsgRButtonUp:
      if (!gameLoop) return true;
      // The button calls carry no position, so the host is given the point of the click first.
      Host().OnMouseMove(x, y);
      if (message == plat::kMsgLButtonDown) Host().OnLButtonDown();
      if (message == plat::kMsgLButtonUp) Host().OnLButtonUp();
      if (message == plat::kMsgRButtonDown) Host().OnRButtonDown();
      if (message == plat::kMsgRButtonUp) Host().OnRButtonUp();
      return true;
    case plat::kMsgMouseWheel:
      // The high word is signed: 0xFF88 is -120 and gives -1. The division drops the remainder, so
      // a turn of less than 120 gives 0.
      if (gameLoop) Host().OnMouseWheel(int32_t(int16_t((uint32_t(wParam) >> 16) & 0xFFFFu)) / 120);
      return true;
    default:
      return false;
  }
}

}  // namespace

ZEVApp::ZEVApp() : instanceHandle(nullptr), commandLine(), showCommand(0), AppFlags(0) { instance = this; }

ZEVApp::~ZEVApp() {
  // When a later object has replaced this one, its pointer must stay.
  if (instance == this) instance = nullptr;
}

int32_t ZEVApp::OnFrame() { return 0; }

intptr_t ZEVApp::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == plat::kMsgDestroy) {
    // This ends the loops: both stop when Get returns 0 or less.
    plat::EventQueue::PostQuit(0);
    return 0;
  }
  if (message == plat::kMsgClose) {
    Host().DestroyWindow();
    return 0;
  }
  return RouteInput(message, wParam, lParam) ? 0 : 1;
}

void ZEVApp::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) {}

void ZEVApp::Run() {
  if (SysConfig.runMode == 1) RunMessageLoop();
  if (SysConfig.runMode == 2) RunGameLoop();
}

void ZEVApp::RunMessageLoop() {
  plat::Message m{};
  while (plat::EventQueue::Get(m) > 0) Host().WindowProc(m.message, m.wParam, m.lParam);
}

void ZEVApp::RunGameLoop() {
  ZEVAppHost& host = Host();
  ZEVSceneMng& scenes = ZEVSceneMng::GetInstance();
  const uint32_t frameLimit = plat::HeadlessFrameLimit();
  uint32_t frames = 0;
  int32_t keepRunning = 1;
  do {
    // One message is taken per pass and a frame is drawn only when none waits, so input is handled
    // before the next update.
    if (plat::EventQueue::Peek()) {
      plat::Message m{};
      if (plat::EventQueue::Get(m) <= 0) break;
      host.WindowProc(m.message, m.wParam, m.lParam);
    } else if ((AppFlags & kSleepWhileInactive) && !host.WindowActive()) {
      plat::SleepMs(kInactiveSleepMs);
    } else if (!host.BeginFrame()) {
      // No frame was begun, so OnFrame, the updates and EndFrame are all skipped and the next pass
      // tries again.
      plat::SleepMs(kInactiveSleepMs);
    } else {
      // A zero result does not cut the frame short; it is updated, drawn and ended before the loop
      // condition is tested.
      keepRunning = OnFrame();
      scenes.Update();
      host.UpdateUI();
      scenes.Draw();
      host.DrawUI();
      host.DrawLayers();
      host.EndFrame();
      // Leaves through the normal close path rather than breaking out. With a limit of 3 the third
      // drawn frame posts the close; 0 means no limit.
      if (frameLimit != 0 && ++frames == frameLimit) plat::EventQueue::Post(plat::kMsgClose, 0, 0);
    }
  } while (keepRunning != 0);
}

void ZEVApp::StartupFailed(const ZEVException& e) {
  // The message is code page 932 text, while stderr is given UTF-8.
  std::fprintf(stderr, "%s\n", plat::Cp932ToUtf8(e.message).c_str());
  ShowExceptionBox(e);
  std::exit(1);
}

int WinMain(void* instance, void* /*previousInstance*/, const char* commandLine, int showCommand) {
  if (!ZEVApp::instance) {
    std::fprintf(stderr, "no application object\n");
    return 1;
  }
  ZEVApp& app = *ZEVApp::instance;
  ZEV_LOG(LOG_SYSTEM_H, "アプリケーション起動");
  app.instanceHandle = instance;
  app.commandLine = commandLine ? commandLine : "";
  app.showCommand = showCommand;
  ZEV_LOG(LOG_SYSTEM_H, "コマンドラインパラメータ(%s)", app.commandLine.c_str());
  int exitCode = 0;
  try {
    BuildManagers(SysConfig.runMode);
    app.OnInit();
    app.Run();
  } catch (const ZEVException& e) {
    ShowExceptionBox(e);
    exitCode = 1;
  }
  // Also runs after a failure, so OnExit must cope with an OnInit that stopped halfway or was
  // never reached.
  app.OnExit();
  // Asks for the pointer directly because Host() would raise, and nothing here catches it any
  // more.
  ZEVAppHost* host = ZEVAppHost::Installed();
  if (SysConfig.runMode != 0 && host && host->WindowExists()) host->DestroyWindow();
  if (SysConfig.runMode == 2) ZEVSceneMng::GetInstance().EndAllScenes();
  ZEV_LOG(LOG_SYSTEM_H, "アプリケーション終了");
  return exitCode;
}

int ZEVRunProgram(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  // The converted text is a temporary that lives until WinMain returns; WinMain keeps its own
  // copy.
  return WinMain(nullptr, nullptr, plat::Utf8ToCp932(line).c_str(), 1);
}
