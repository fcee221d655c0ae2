/*
 * Places the question box and writes its text into the nested text element, if found.
 */
#include "game/screen/YesnoPopup.h"

#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"

void YesnoPopup::Open(int32_t x, int32_t y) {
  PlaceBox(kBoxModel, x, y);
  Clear();
}

void YesnoPopup::Close() { CloseBox(kBoxModel); }

void YesnoPopup::SetText(const std::string& text) {
  ZEVUI* box = ZEVUIMng::GetInstance().FindUI(kBoxModel);
  ZEVUI* parent = box ? box->FindChild(kTextParentId) : nullptr;
  auto* question = parent ? dynamic_cast<ZEVUIText*>(parent->FindChild(kTextId)) : nullptr;
  // Cuts at the first NUL; without one, find returns npos and everything is kept.
  if (question) question->Text = text.substr(0, text.find('\0'));
}
