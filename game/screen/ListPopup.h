#pragma once
// A popup that offers rows to pick from (UI model 27 with the list 135,
// rows of model 28). A row's caption goes into the next of the buffer texts
// 148 to 180 (at most 33 rows), its user data is the value the owner reads
// from the click. One box at a time serves every list popup.
#include <cstdint>
#include <string>
#include <utility>

#include "game/screen/BasePopup.h"

class ZEVUIList;

class ListPopup : public BasePopup {
 public:
  static constexpr uint32_t kBoxModel = 27;
  static constexpr uint32_t kListId = 135;
  static constexpr uint32_t kRowModel = 28;
  static constexpr int32_t kFirstRowText = 148;
  static constexpr int32_t kLastRowText = 180;

  // Reuses the open box, emptied; the rows of AddRows follow and the list
  // is laid out from its top, so its scroll bar starts right.
  void Open(int32_t x, int32_t y) override;
  void Close() override;
  // Closes every row; the scroll bar stays.
  void Clear() override;

  // Appends a row; rows past the 33rd are dropped.
  void AddItem(const std::string& text, uint32_t value);

  // Kept for the owner (the value of the row last taken); never written here.
  uint32_t Value = 0;

 protected:
  // The rows a popup of fixed contents adds on every opening.
  virtual void AddRows() {}
  // Rows captioned with resource texts: (text number, value).
  void AddTextRows(std::initializer_list<std::pair<int32_t, uint32_t>> rows);

 private:
  static ZEVUIList* List();
};
