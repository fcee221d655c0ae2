// screenshot PAGE: the skin sheet (pages "controls", "texts", "title") on the
// real backend, in the game folder it is started in, at 1024 x 768. It
// shows until the window is closed; with TARVO_INPUT_SCRIPT naming a
// script (tools/screenshot/screens/*.script) it is shot and closed.
// tools/screenshot/shoot.sh runs every screen's script under Xvfb.
#include <cstdio>

#include "engine/core/ZEVApp.h"
#include "engine/graphics/ZEVEngineHost.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVWindow.h"
#include "tools/screenshot/SkinSheet.h"

namespace {

class SheetApp : public ZEVApp {
 public:
  void OnInit() override {
    ZEVWindow::GetInstance().SetSize(1024, 768);
    ZEVGraphic::GetInstance().ResetDevice();
    if (!SkinSheet::Open(commandLine)) {
      std::fprintf(stderr, "screenshot: no page '%s' (controls, texts, title)\n", commandLine.c_str());
      ZEVWindow::GetInstance().Destroy();
    }
  }
  void OnExit() override {}
  int32_t OnFrame() override { return 1; }
};

ZEVAppObject<SheetApp> app __attribute__((init_priority(101)));

}  // namespace

int main(int argc, char** argv) {
  ZEVEngineHost host;
  ZEVAppHost::Install(&host);
  return ZEVRunProgram(argc, argv);
}
