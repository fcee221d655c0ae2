/*
 * Shows the areas of IdList as rows and opens the detail of the one clicked. SortedRows rebuilds
 * the order from IdList and the sort popup each time, both for Refresh and for the list handed to
 * the detail window. Sort and column clicks go to BaseWnd, which writes the choice into the popups
 * that Refresh reads.
 */
#include "game/screen/AreaWnd.h"

#include "engine/ui/ZEVUI.h"
#include "game/rules/AreaRec.h"
#include "game/rules/Rule.h"
#include "game/screen/AreaTips.h"
#include "game/screen/Interface.h"
#include "game/screen/ListSortKeys.h"

namespace {

enum : uint32_t {
  kContainer = 140,
  kSortButton = 142,
  kColumnButton = 143,
  kCloseButton = 144,
  kList = 147,
  kRowModel = 31,
  kGaugeFrame = 148,
  kGaugeBar = 149,
  kRowButton = 150,
  kName = 151,
  kColumn = 152,
};

}  // namespace

AreaWnd::AreaWnd(Interface& screen)
    : BaseWnd(screen, kModel, {.close = kCloseButton, .sort = kSortButton, .column = kColumnButton}) {}

void AreaWnd::CopyListedIds(std::vector<int32_t>& target, const std::vector<AreaRec*>& rows) {
  target.clear();
  for (const AreaRec* row : rows) target.push_back(row->ID->value);
}

std::vector<AreaRec*> AreaWnd::SortedRows() const {
  std::vector<AreaRec*> rows;
  // IdList itself keeps the opener's order, as only the local pointers are sorted.
  GetRule().AreasFromIds(rows, IdList);
  SortAreaList(SortPopup, rows, LocalGod());
  return rows;
}

void AreaWnd::Refresh() {
  ZEVUI* list = Child(Child(FindOpenUI(), kContainer), kList);
  if (!list) return;
  ClearRows(list, {kRowModel});
  for (const AreaRec* area : SortedRows()) {
    if (!area->InPlay()) continue;
    ZEVUI* row = AddRow(list, kRowModel);
    AlignGauge(Child(row, kGaugeFrame), kGaugeBar, area->Align->value);
    ZEVUI* button = Child(row, kRowButton);
    SetUserData(button, uint32_t(area->ID->value));
    ZEVUI* name = Child(button, kName);
    SetText(name, *area->Name);
    // Without hit testing the label lets the pointer reach the button, whose ID and UserData the
    // event methods read.
    ClearHit(name);
    ZEVUI* column = Child(button, kColumn);
    std::string text;
    AreaSubListText(GetRule(), ColumnPopup, text, area->ID->value);
    SetText(column, text);
    ClearHit(column);
  }
  FinishRows(list);
}

int AreaWnd::OnHover(const ZEVUI* ui) {
  if (ui->ID != kRowButton) return 0;
  AreaTip(GetRule(), Tip(), LocalGod(), int32_t(ui->UserData));
  return 1;
}

int AreaWnd::OnClick(ZEVUI* ui) {
  if (ui->ID != kRowButton) return OnSortOrColumnClick(ui, &SortPopup, ColumnPopup, PopupKind);
  OnRowClick(int32_t(ui->UserData));
  PlaySound(kSoundClick);
  return 1;
}

void AreaWnd::OnRowClick(int32_t area) {
  // The detail browses in the order the list shows.
  AreaDtlWnd& detail = screen_.areaDtlWnd;
  // The browse list and AreaId go in before OpenWindow; FollowHeldKeys comes last because it uses
  // AreaId and opens its window after the detail.
  CopyListedIds(detail.BrowseList, SortedRows());
  detail.AreaId = area;
  screen_.OpenWindow(detail);
  screen_.SelectedArea = uint32_t(area);
  screen_.CenterMapOnArea(area);
  detail.FollowHeldKeys();
}
