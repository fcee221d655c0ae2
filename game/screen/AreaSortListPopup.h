#pragma once
// The list popup of the area list's sort keys: one row per choice, its value the
// key or mode the list windows read.
#include "game/screen/ListPopup.h"

class AreaSortListPopup : public ListPopup {
 protected:
  void AddRows() override { AddTextRows({{64, 0}, {65, 1}, {49, 2}, {66, 3}, {67, 4}, {68, 5}, {69, 6}, {72, 7}}); }
};
