/*
 * Opens, places and closes the one box a popup model has on screen.
 */
#include "game/screen/BasePopup.h"

#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/screen/ScreenGeometry.h"

ZEVUI* BasePopup::PlaceBox(uint32_t model, int32_t x, int32_t y) {
  ZEVUIMng& ui = ZEVUIMng::GetInstance();
  ZEVUI* box = ui.FindUI(model);
  if (!box) box = ui.OpenUI(model);
  // In a client area 800 wide, a box 200 wide asked for at 700 moves to 600.
  if (x + box->Width() > ClientWidth()) x = ClientWidth() - box->Width();
  if (y + box->Height() > ClientHeight()) y = ClientHeight() - box->Height();
  box->MoveTo(x, y);
  return box;
}

void BasePopup::CloseBox(uint32_t model) {
  ZEVUIMng& ui = ZEVUIMng::GetInstance();
  if (ZEVUI* box = ui.FindUI(model)) ui.CloseUI(box);
}
