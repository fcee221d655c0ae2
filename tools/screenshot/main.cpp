// screenshot PAGE: the skin sheet (pages "controls", "texts", "title", or
// "model N" for one UI model) on the real backend, in the game folder it is
// started in, at 1024 x 768 (at 800 x 600 with a last word "800"). It
// shows until the window is closed; with TARVO_INPUT_SCRIPT naming a
// script (tools/screenshot/screens/*.script) it is shot and closed.
// tools/screenshot/shoot.sh runs every screen's script under Xvfb.
#include <cstdio>
#include <string>

#include "engine/core/ZEVApp.h"
#include "engine/graphics/ZEVEngineHost.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVWindow.h"
#include "tools/screenshot/SkinSheet.h"

namespace {

class SheetApp : public ZEVApp {
 public:
  void OnInit() override {
    // "... 800" shows the page in the small window.
    std::string page = commandLine;
    const bool small = page.size() > 4 && page.compare(page.size() - 4, 4, " 800") == 0;
    if (small) page.resize(page.size() - 4);
    ZEVWindow::GetInstance().SetSize(small ? 800 : 1024, small ? 600 : 768);
    ZEVGraphic::GetInstance().ResetDevice();
    if (!SkinSheet::Open(page)) {
      std::fprintf(stderr, "screenshot: no page '%s' (controls, texts, title, model N)\n", commandLine.c_str());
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
