// gfxview [frames]: draws the graphics demo scene (a picture, a nine-slice
// frame, flat quads and Japanese text) in a window until it is closed, or
// for the given number of frames. The scene's files are written to the
// folder the engine starts in.
#include <cstdio>
#include <cstdlib>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVSysDBAcs.h"
#include "engine/graphics/ZEVWindow.h"
#include "platform/common/EventQueue.h"
#include "platform/common/Text.h"
#include "platform/common/WindowMessages.h"
#include "tools/support/DemoFrame.h"

namespace {

void ParseText(ZEVDBMng& db, const char* file, const std::string& text, const char* prefix) {
  std::FILE* f = std::fopen(file, "wb");
  if (!f) ZEV_THROW(kExcFileFailed, "ファイルオープンエラー(fname=%s)", file);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  db.ParseFile(file, prefix);
}

// False once the window was closed.
bool HandleMessages(ZEVWindow& window) {
  while (plat::EventQueue::Peek()) {
    plat::Message m{};
    if (plat::EventQueue::Get(m) <= 0 || m.message == plat::kMsgClose) return false;
    window.WndProc(m.message, m.wParam, m.lParam);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::atol(argv[1]) : -1;
  try {
    ZEVDBMng& db = ZEVDBMng::GetInstance();
    demo::WriteTexture("demo.bmp");
    ParseText(db, "gfxview_system.zdb", demo::SystemText(), "systemdb");
    ParseText(db, "gfxview_resource.zdb", demo::ResourceText(), "resourcedb");
    ZEVSysDBAcs sys;
    ZEVWindow window;
    ZEVGraphic graphic;
    for (long n = 0; (frames < 0 || n < frames) && HandleMessages(window); ++n) {
      if (!graphic.BeginFrame()) continue;
      demo::QueueFrame(graphic);
      graphic.DrawLayers();
      graphic.EndFrame();
    }
  } catch (const ZEVException& e) {
    std::fprintf(stderr, "%s\n", plat::Cp932ToUtf8(e.message).c_str());
    return 1;
  }
  return 0;
}
