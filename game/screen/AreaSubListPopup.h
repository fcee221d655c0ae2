#pragma once
// The list popup of the area list's extra columns: one row per choice, its value the
// key or mode the list windows read.
#include "game/screen/ListPopup.h"

class AreaSubListPopup : public ListPopup {
 protected:
  void AddRows() override { AddTextRows({{70, 0}, {67, 1}, {71, 2}, {72, 3}}); }
};
