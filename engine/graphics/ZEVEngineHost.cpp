/*
 * Passes the main loop's calls on to the window, graphics and UI managers, and holds just the
 * input script as state of its own. BuildManagers comes first, because the run mode decides which
 * managers get built. Window and UI calls look the manager up through Current() and test it for
 * null, while the frame calls go straight to ZEVGraphic::GetInstance().
 */
#include "engine/graphics/ZEVEngineHost.h"

#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVSysDBAcs.h"
#include "engine/graphics/ZEVWindow.h"
#include "engine/sound/ZEVMusic.h"
#include "engine/ui/ZEVUIMng.h"

void ZEVEngineHost::BuildManagers(int32_t runMode) {
  // The settings and the window come before ZEVGraphic, whose constructor reads both of them to
  // choose the device parameters.
  ZEVDBMng::GetInstance();
  ZEVSysDBAcs::GetInstance();
  ZEVWindow::GetInstance();
  // Other run modes end here with settings and window built, and script_ stays null.
  if (runMode != 2) return;
  ZEVRscMng::GetInstance();
  ZEVGraphic::GetInstance();
  ZEVUIMng::GetInstance();
  ZEVMusic::GetInstance();
  script_ = ZEVInputScript::FromEnvironment();
}

intptr_t ZEVEngineHost::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  ZEVWindow* window = ZEVWindow::Current();
  // With no window object the message is answered with 0.
  return window ? window->WndProc(message, wParam, lParam) : 0;
}

bool ZEVEngineHost::WindowExists() {
  ZEVWindow* window = ZEVWindow::Current();
  // The object can exist without a native window, so the handle is tested too.
  return window && window->GetHandle() != 0;
}

void ZEVEngineHost::DestroyWindow() {
  if (ZEVWindow* window = ZEVWindow::Current()) window->Destroy();
}

bool ZEVEngineHost::WindowActive() {
  ZEVWindow* window = ZEVWindow::Current();
  return window && window->IsActive();
}

// False tells the caller that no scene was opened, for example while the device is lost.
bool ZEVEngineHost::BeginFrame() { return ZEVGraphic::GetInstance().BeginFrame() != 0; }

void ZEVEngineHost::DrawLayers() {
  ZEVGraphic::GetInstance().DrawLayers();
  // script_ is null unless BuildManagers ran in mode 2, hence the test.
  if (script_) script_->AfterDraw();
}

void ZEVEngineHost::EndFrame() { ZEVGraphic::GetInstance().EndFrame(); }

void ZEVEngineHost::UpdateUI() {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->Update();
}

void ZEVEngineHost::DrawUI() {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->Draw();
}

void ZEVEngineHost::OnMouseMove(int32_t x, int32_t y) {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->OnMouseMove(x, y);
}

void ZEVEngineHost::OnLButtonDown() {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->OnLButtonDown();
}

void ZEVEngineHost::OnLButtonUp() {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->OnLButtonUp();
}

void ZEVEngineHost::OnRButtonDown() {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->OnRButtonDown();
}

void ZEVEngineHost::OnRButtonUp() {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->OnRButtonUp();
}

void ZEVEngineHost::OnMouseWheel(int32_t notches) {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->OnMouseWheel(notches);
}

void ZEVEngineHost::OnKeyDown(uintptr_t wParam, intptr_t lParam) {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->OnKeyDown(wParam, lParam);
}

void ZEVEngineHost::OnChar(uintptr_t wParam, intptr_t lParam) {
  if (ZEVUIMng* ui = ZEVUIMng::Current()) ui->OnChar(wParam, lParam);
}
