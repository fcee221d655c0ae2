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

AreaWnd::AreaWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void AreaWnd::CopyListedIds(std::vector<int32_t>& target, const std::vector<AreaRec*>& rows) {
  target.clear();
  for (const AreaRec* row : rows) target.push_back(row->ID->value);
}

std::vector<AreaRec*> AreaWnd::SortedRows() const {
  std::vector<AreaRec*> rows;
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
    ClearHit(name);
    ZEVUI* column = Child(button, kColumn);
    std::string text;
    AreaSubListText(GetRule(), ColumnPopup, text, area->ID->value);
    SetText(column, text);
    ClearHit(column);
  }
  FinishRows(list);
}

int AreaWnd::OnUIEvent(ZEVUI* ui, int32_t code, int32_t, int32_t) {
  switch (code) {
    case kUIEvMouseEnter:
      return OnHover(ui);
    case kUIEvLClick:
      return OnClick(ui);
    case kUIEvRClick:
      return OnRightClick();
    default:
      return 0;
  }
}

int AreaWnd::OnHover(const ZEVUI* ui) {
  switch (ui->ID) {
    case kRowButton:
      AreaTip(GetRule(), Tip(), LocalGod(), int32_t(ui->UserData));
      return 1;
    case kSortButton:
      return ShowTip(kTipSort);
    case kColumnButton:
      return ShowTip(kTipColumn);
    case kCloseButton:
      return ShowTip(kTipClose);
    default:
      return 0;
  }
}

int AreaWnd::OnClick(ZEVUI* ui) {
  switch (ui->ID) {
    case kCloseButton:
      screen_.CloseTopWindow();
      break;
    case kSortButton:
      OpenPopupBeside(ui, SortPopup);
      PopupKind = 0;
      break;
    case kColumnButton:
      OpenPopupBeside(ui, ColumnPopup);
      PopupKind = 1;
      break;
    case kPopupRow:
      return TakeListChoice(PopupKind == 0 ? static_cast<ListPopup&>(SortPopup) : ColumnPopup, ui->UserData);
    case kRowButton:
      OnRowClick(int32_t(ui->UserData));
      break;
    default:
      return 0;
  }
  PlaySound(kSoundClick);
  return 1;
}

void AreaWnd::OnRowClick(int32_t area) {
  // The detail browses in the order the list shows.
  AreaDtlWnd& detail = screen_.areaDtlWnd;
  CopyListedIds(detail.BrowseList, SortedRows());
  detail.AreaId = area;
  screen_.OpenWindow(detail);
  screen_.SelectedArea = uint32_t(area);
  screen_.CenterMapOnArea(area);
  if (CtrlHeld()) {
    if (GetRule().CanMakeParty(LocalGod(), area)) {
      screen_.partyOrgWnd.Setup(0, 0);
      screen_.OpenWindow(screen_.partyOrgWnd);
    }
  } else if (AltHeld()) {
    screen_.miracleWnd.TargetKind = MiracleWnd::kTargetArea;
    screen_.miracleWnd.TargetId = uint32_t(area);
    screen_.OpenWindow(screen_.miracleWnd);
  }
}
