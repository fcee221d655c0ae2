/*
 * Rebuilds the list from the rules on each refresh and lets its row buttons raise or lower a
 * facility's priority. Refresh stores in each widget's user data what the event handlers need
 * later, so a hover or click works from the widget alone, without a lookup of its row. A click
 * changes the priority through the rules and then refreshes, so the order, gauges and disabled
 * buttons follow.
 */
#include "game/screen/FacWnd.h"

#include "engine/ui/ZEVUI.h"
#include "game/rules/Rule.h"
#include "game/screen/AreaTips.h"
#include "game/screen/Interface.h"
#include "game/screen/ScreenText.h"
#include "game/screen/TableTips.h"

namespace {

enum : uint32_t {
  kContainer = 364,
  kCloseButton = 366,
  kList = 369,
  kFacilityRow = 55,
  kAreaRow = 56,
  kUp = 370,
  kDown = 371,
  kGaugeFrame = 372,
  kGaugeBar = 373,
  kNameGroup = 374,
  kName = 375,
  kAreaName = 376,
};

enum : int32_t { kTipUp = 304, kTipDown = 305 };

// The buttons' user data: the facility kind in the high half, the area in
// the low one.
uint32_t Pack(uint32_t facility, int32_t area) { return (facility << 16) ^ (uint32_t(area) & 0xFFFF); }

}  // namespace

FacWnd::FacWnd(Interface& screen) : BaseWnd(screen, kModel, {.close = kCloseButton}) {}

void FacWnd::Refresh() {
  ZEVUI* list = Child(Child(FindOpenUI(), kContainer), kList);
  if (!list) return;
  Rule& rule = GetRule();
  ClearRows(list, {kAreaRow, kFacilityRow});
  for (int32_t area : IdList) {
    const AreaRec* row = InPlayRow(rule.areas, area);
    if (!row) continue;
    WeightedIdList facilities;
    rule.ListAreaFacilities(facilities, area, LocalSide());
    const bool can = rule.CanSetFacilityPri(LocalGod(), area);
    for (size_t i = 0; i < facilities.size(); ++i) {
      const FacilityRec& facility = rule.GetFacility(int32_t(facilities[i].id));
      // The header comes with the first facility, so an area that lists none leaves no empty
      // header behind.
      if (i == 0) {
        ZEVUI* name = Child(AddRow(list, kAreaRow), kAreaName);
        SetText(name, StrFormat("%s：", *row->Name));
        SetUserData(name, uint32_t(row->ID->value));
      }
      ZEVUI* facilityRow = AddRow(list, kFacilityRow);
      // Facility 3 in area 12 packs to 0x3000C; OnClick gets 12 back from the low 16 bits and 3
      // from the shift.
      const uint32_t data = Pack(uint32_t(facility.ID->value), row->ID->value);
      ZEVUI* up = Child(facilityRow, kUp);
      SetUserData(up, data);
      // The first facility cannot rise and the last cannot sink; a single one has both buttons
      // disabled.
      SetDisabled(up, i == 0 || !can);
      ZEVUI* down = Child(facilityRow, kDown);
      SetUserData(down, data);
      SetDisabled(down, i + 1 == facilities.size() || !can);
      AlignGauge(Child(facilityRow, kGaugeFrame), kGaugeBar, Rule::GetAreaFacility(area, int32_t(facilities[i].id)));
      ZEVUI* group = Child(facilityRow, kNameGroup);
      SetUserData(group, uint32_t(facility.ID->value));
      ZEVUI* name = Child(group, kName);
      SetText(name, *facility.Name);
      SetUserData(name, uint32_t(facility.ID->value));
    }
  }
  FinishRows(list);
}

int FacWnd::OnHover(const ZEVUI* ui) {
  switch (ui->ID) {
    case kUp:
      return ShowTip(kTipUp);
    case kDown:
      return ShowTip(kTipDown);
    case kName:
      FacilityTip(GetRule(), Tip(), int32_t(ui->UserData));
      return 1;
    case kAreaName:
      AreaTip(GetRule(), Tip(), LocalGod(), int32_t(ui->UserData));
      return 1;
    default:
      return 0;
  }
}

int FacWnd::OnClick(ZEVUI* ui) {
  if (ui->ID != kUp && ui->ID != kDown) return 0;
  GetRule().SetFacilityPri(LocalSide(), int32_t(ui->UserData & 0xFFFF), int32_t(ui->UserData >> 16),
                           ui->ID == kUp ? +1 : -1);
  // The old rows close here, the clicked button's among them, so ui must be read before this call.
  Refresh();
  PlaySound(kSoundClick);
  return 1;
}
