#pragma once
// The list popup of a party's destinations: one row per area in play of the
// candidates the owner put in, and on the map those areas highlighted and
// every other one dimmed while it is open.
#include <cstdint>
#include <vector>

#include "game/screen/ListPopup.h"

class Interface;

class MoveListPopup : public ListPopup {
 public:
  explicit MoveListPopup(Interface& screen) : screen_(screen) {}

  // Clears the map marks, whatever they were before the popup opened.
  void Close() override;

  // The candidate areas, filled by the owner before Open.
  std::vector<uint32_t> AreaIds;

 protected:
  void AddRows() override;

 private:
  Interface& screen_;
};
