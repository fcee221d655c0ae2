#pragma once
// The list popup of the hero lists' extra columns: one row per choice, its value the
// key or mode the list windows read.
#include "game/screen/ListPopup.h"

class HeroSubListPopup : public ListPopup {
 protected:
  void AddRows() override { AddTextRows({{58, 0}, {59, 1}, {60, 2}, {61, 3}, {62, 4}, {51, 5}}); }
};
