/*
 * Fills the one shared list box with rows whose captions live in numbered buffer texts. Open
 * places and empties the box, lets the derived popup add its rows, and only then scrolls to the
 * top and lays the list out.
 */
#include "game/screen/ListPopup.h"

#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/ZEVUIButton.h"
#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/screen/ScreenText.h"

ZEVUIList* ListPopup::List() {
  ZEVUI* box = ZEVUIMng::GetInstance().FindUI(kBoxModel);
  return box ? dynamic_cast<ZEVUIList*>(box->FindChild(kListId)) : nullptr;
}

void ListPopup::Open(int32_t x, int32_t y) {
  PlaceBox(kBoxModel, x, y);
  Clear();
  AddRows();
  if (ZEVUIList* list = List()) {
    list->ScrollPos = 0;
    list->Relayout();
  }
}

void ListPopup::Close() { CloseBox(kBoxModel); }

void ListPopup::Clear() {
  if (ZEVUIList* list = List()) list->CloseChildren(kRowModel);
}

void ListPopup::AddItem(const std::string& text, uint32_t value) {
  ZEVUIList* list = List();
  if (!list) return;
  // The open children are the rows so far and the scroll bar.
  const int32_t textNo = kFirstRowText - 1 + int32_t(list->CountOpenChildren());
  if (textNo > kLastRowText) return;
  auto* row = dynamic_cast<ZEVUIButton*>(list->Instantiate(kRowModel, value));
  if (!row) return;
  row->TextNo = uint32_t(textNo);
  // Keeps only what precedes the first NUL.
  ZEVRscMng::GetInstance().GetText(uint32_t(textNo)) = text.substr(0, text.find('\0'));
}

void ListPopup::AddTextRows(std::initializer_list<std::pair<int32_t, uint32_t>> rows) {
  for (const auto& [text, value] : rows) AddItem(ScreenText(text), value);
}
