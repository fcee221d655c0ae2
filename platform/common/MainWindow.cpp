/*
 * Builds the window object on the first Get and keeps it, so the backend choice is settled by that
 * call.
 */
#include "platform/common/MainWindow.h"

#include "platform/common/Backend.h"
#include "platform/headless/HeadlessMainWindow.h"
#include "platform/sdl/SdlMainWindow.h"

namespace plat {

MainWindow& MainWindow::Get() {
  static std::unique_ptr<MainWindow> window =
      IsHeadless() ? std::unique_ptr<MainWindow>(new HeadlessMainWindow) : std::make_unique<SdlMainWindow>();
  return *window;
}

}  // namespace plat
