#pragma once
// The hero making window's one list popup: the rows of the choice its Value
// names come from the window when the popup opens, so the list is laid out
// with all of them.
#include <functional>
#include <utility>

#include "game/screen/ListPopup.h"

class HeroChoicePopup : public ListPopup {
 public:
  using Rows = std::function<void(ListPopup&)>;

  explicit HeroChoicePopup(Rows rows) : rows_(std::move(rows)) {}

 protected:
  void AddRows() override { rows_(*this); }

 private:
  Rows rows_;
};
