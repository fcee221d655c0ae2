#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVException.h"

class ZEVUI;

// The application frame. The game supplies one subclass whose object lives
// from static initialisation (its ZEVBase part starts the engine) to
// process exit; the entry function builds the managers of the run mode,
// calls OnInit, runs the loop of the run mode and cleans up.
class ZEVApp : public ZEVBase {
 public:
  static constexpr uint32_t kSleepWhileInactive = 1u << 1;

  // The one application object; set by the constructor, cleared by the
  // destructor.
  static ZEVApp* instance;

  ZEVApp();
  ~ZEVApp() override = 0;
  ZEVApp(const ZEVApp&) = delete;
  ZEVApp& operator=(const ZEVApp&) = delete;

  virtual void OnInit() = 0;
  virtual void OnExit() = 0;
  // Once per drawn frame, before the scenes update; non-zero keeps the
  // loop running.
  virtual int32_t OnFrame();
  // 0 when handled, 1 when the window's default processing is wanted. The
  // base routes input to the UI manager (run mode 2) and closes the window.
  virtual intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
  virtual void OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2);

  // The loop of the run mode; returns when it ends.
  void Run();

  // What a failed engine start-up does when the application object is
  // built: the error box, the message on stderr, exit code 1.
  [[noreturn]] static void StartupFailed(const ZEVException& e);

  void* instanceHandle;
  std::string commandLine;  // code page 932
  int32_t showCommand;
  uint32_t AppFlags;

 private:
  void RunMessageLoop();
  void RunGameLoop();
};

// The entry function: builds the managers, runs the application, cleans
// up. Returns 0, or 1 after a ZEVException was shown in the error box.
int WinMain(void* instance, void* previousInstance, const char* commandLine, int showCommand);

// The program's main: the arguments joined by spaces (code page 932) as
// the command line, show command 1.
int ZEVRunProgram(int argc, char** argv);

// Holds the game's application object. The program defines one, built
// before every other object of the program:
//   ZEVAppObject<TarvoApp> theApp __attribute__((init_priority(101)));
// The object itself is a function-local static, so it is destroyed after
// every manager singleton built later. A failed start-up ends the program
// through ZEVApp::StartupFailed.
template <class App>
class ZEVAppObject {
 public:
  ZEVAppObject() {
    try {
      static App app;
      app_ = &app;
    } catch (const ZEVException& e) {
      ZEVApp::StartupFailed(e);
    }
  }
  App& operator*() const { return *app_; }
  App* operator->() const { return app_; }

 private:
  App* app_ = nullptr;
};
