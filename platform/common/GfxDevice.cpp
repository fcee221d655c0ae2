/*
 * Chooses the drawing backend: a headless run needs no window, while any other needs the main
 * window created first, or Open returns null.
 */
#include "platform/common/GfxDevice.h"

#include "platform/common/Backend.h"
#include "platform/common/MainWindow.h"
#include "platform/headless/HeadlessGfxDevice.h"
#include "platform/sdl/SdlGfxDevice.h"

namespace plat {

std::unique_ptr<GfxDevice> GfxDevice::Open() {
  if (IsHeadless()) return std::make_unique<HeadlessGfxDevice>();
  auto* window = static_cast<SDL_Window*>(MainWindow::Get().Native());
  if (!window) return nullptr;
  return std::make_unique<SdlGfxDevice>(window);
}

}  // namespace plat
