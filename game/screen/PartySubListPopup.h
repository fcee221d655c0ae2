#pragma once
// The list popup of the party list's extra columns: one row per choice, its value the
// key or mode the list windows read.
#include "game/screen/ListPopup.h"

class PartySubListPopup : public ListPopup {
 protected:
  void AddRows() override { AddTextRows({{63, 0}, {60, 1}, {61, 2}, {62, 3}}); }
};
