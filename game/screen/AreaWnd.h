#pragma once
// The list of areas: one row per area in play of the IDs the opener gave,
// sorted and with a column chosen in the window's two list popups. A row
// opens the area's detail; with Ctrl a new party there, with Alt (or Shift)
// the miracles for the area.
#include <cstdint>
#include <vector>

#include "game/screen/AreaSortListPopup.h"
#include "game/screen/AreaSubListPopup.h"
#include "game/screen/BaseWnd.h"

struct AreaRec;

class AreaWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 30;

  explicit AreaWnd(Interface& screen);

  void Refresh() override;

  void SetWndIdList(const std::vector<int32_t>& ids) { IdList = ids; }
  // The target becomes the IDs of the rows, in row order.
  static void CopyListedIds(std::vector<int32_t>& target, const std::vector<AreaRec*>& rows);

  // The areas to list, in the opener's order.
  std::vector<int32_t> IdList;
  // 0: the sort popup was opened last, 1: the column popup.
  uint32_t PopupKind = 0;
  AreaSortListPopup SortPopup;
  AreaSubListPopup ColumnPopup;

 private:
  // The area rows of IdList in the chosen order.
  std::vector<AreaRec*> SortedRows() const;
  void OnRowClick(int32_t area);
  int OnHover(const ZEVUI* ui) override;
  int OnClick(ZEVUI* ui) override;
};
