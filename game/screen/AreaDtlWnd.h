#pragma once
// One area in detail: its side, people, ground, treasure, growth, facilities
// and monster, with previous and next through the opener's list, and the
// buttons for a new party there, a miracle on it and its facilities'
// priorities. Every refresh makes the shown area the main screen's
// selected area.
#include <cstdint>
#include <vector>

#include "game/screen/BaseWnd.h"

struct AreaRec;

class AreaDtlWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 32;

  explicit AreaDtlWnd(Interface& screen);

  void Refresh() override;
  // After a click that opened the window: with Ctrl held the window that
  // makes a party opens, when the local god may make one in the area; with
  // Alt (or Shift) the miracle window on the area.
  void FollowHeldKeys();

  void SetWndIdList(const std::vector<int32_t>& ids) { BrowseList = ids; }

  // The shown area.
  int32_t AreaId = 0;
  // The areas previous and next step through.
  std::vector<int32_t> BrowseList;

 private:
  // The shown area's row; null for an index outside the table.
  AreaRec* ShownArea() const;
  void FillValues(ZEVUI* box, const AreaRec& area);
  void FillFacilities(ZEVUI* box, int32_t area);
  void FillMonster(ZEVUI* box, const AreaRec& area);
  int OnHover(const ZEVUI* ui) override;
  int OnClick(ZEVUI* ui) override;
  void BrowseBy(int32_t step);
};
