#include "game/screen/BaseWnd.h"

#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIMng.h"

BaseWnd::BaseWnd(Interface& screen, uint32_t modelNo) : screen_(screen), modelNo_(modelNo) {}

ZEVUI* BaseWnd::FindOpenUI() const { return ZEVUIMng::GetInstance().FindUI(modelNo_); }

void BaseWnd::Open(int32_t x, int32_t y) {
  ZEVUI* root = FindOpenUI();
  if (!root) root = ZEVUIMng::GetInstance().OpenUI(modelNo_);
  root->MoveTo(x, y);
  Refresh();
}

void BaseWnd::Close() {
  if (ZEVUI* root = FindOpenUI()) ZEVUIMng::GetInstance().CloseUI(root);
}

void BaseWnd::OpenPopup(int32_t, int32_t, BasePopup* popup) { Popup = popup; }

void BaseWnd::ClosePopup() { Popup = nullptr; }
