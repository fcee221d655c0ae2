/*
 * Fills the detail window of one area and answers its hovers and clicks. AreaId picks the row;
 * Refresh reads it through ShownArea, hands the container box to the Fill methods and then records
 * the selection on the main screen. Events arrive through BaseWnd, which deals with the close
 * button itself before OnClick is asked. An opener has to set AreaId, and BrowseList for stepping,
 * before the window opens.
 */
#include "game/screen/AreaDtlWnd.h"

#include "engine/ui/ZEVUI.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "game/screen/AreaTips.h"
#include "game/screen/Interface.h"
#include "game/screen/ScreenText.h"
#include "game/screen/TableTips.h"

namespace {

enum : uint32_t {
  kContainer = 153,
  kHead = 154,
  kPrevious = 155,
  kNext = 156,
  kClose = 157,
  kName = 158,
  kSideBox = 159,
  kAlign = 160,
  kRace = 161,
  kGround = 162,
  kTreasure = 163,
  kScale = 164,
  kSecure = 165,
  kReli = 166,
  kPower = 167,
  kFacilities = 169,
  kMonsterGroup = 171,
  kMonsterFrame = 172,
  kMonsterBar = 173,
  kMonsterNameGroup = 174,
  kMonsterName = 175,
  kButtons = 176,
  kNewParty = 177,
  kMiracle = 178,
  kFacilityPri = 179,
  // A model number for ClearRows and AddRow, not the ID of a widget to look up.
  kFacilityRow = 33,
  kFacilityFrame = 180,
  kFacilityBar = 181,
  kFacilityNameGroup = 182,
  kFacilityName = 183,
};

// Formats of the value texts.
enum : int32_t {
  kFmtAlign = 194,
  kFmtRace = 195,
  kFmtGround = 196,
  kFmtTreasure = 197,
  kFmtScale = 198,
  kFmtSecure = 199,
  kFmtReli = 200,
  kFmtPower = 201,
};

// An area without a monster shows an empty gauge of this maximum.
constexpr int32_t kNoMonsterMax = 100;

}  // namespace

AreaDtlWnd::AreaDtlWnd(Interface& screen)
    : BaseWnd(screen, kModel, {.close = kClose, .previous = kPrevious, .next = kNext}) {}

AreaRec* AreaDtlWnd::ShownArea() const {
  std::vector<AreaRec>& areas = GetRule().areas;
  // Index 0 counts as no area, so a table of 5 rows accepts AreaId 1 to 4. The sign is tested
  // before the cast, which would turn -1 into a huge index. The pointer goes into the table itself
  // and must not be kept across a resize of it.
  return AreaId > 0 && size_t(AreaId) < areas.size() ? &areas[size_t(AreaId)] : nullptr;
}

void AreaDtlWnd::Refresh() {
  AreaRec* area = ShownArea();
  ZEVUI* box = Child(FindOpenUI(), kContainer);
  // Leaving here keeps the main screen's earlier selection, as SelectedArea is written only at the
  // end.
  if (!area || !box) return;
  Rule& rule = GetRule();
  ZEVUI* head = Child(box, kHead);
  SetText(Child(head, kName), *area->Name);
  SetGodColors(Child(head, kSideBox), uint32_t(rule.GetGodOfAlign(area->Align->value).Color->value));
  FillValues(box, *area);
  FillFacilities(box, AreaId);
  FillMonster(box, *area);
  ZEVUI* buttons = Child(box, kButtons);
  SetDisabled(Child(buttons, kNewParty), !rule.CanMakeParty(LocalGod(), AreaId));
  SetDisabled(Child(buttons, kMiracle), !rule.IsGodPlanning(LocalGod()));
  SetDisabled(Child(buttons, kFacilityPri), !rule.CanSetFacilityPri(LocalGod(), AreaId));
  screen_.SelectedArea = uint32_t(AreaId);
}

void AreaDtlWnd::FillValues(ZEVUI* box, const AreaRec& area) {
  Rule& rule = GetRule();
  const int32_t align = area.Align->value;
  // The side name comes from the raw Align, the number from the local god's view: Align -30 reads
  // as 30 to a god of negative Align and as -30 to one of positive Align.
  SetText(FindDeep(box, kAlign), FormatText(kFmtAlign, SideName(align), SeenFrom(rule, LocalGod(), align)));
  SetText(FindDeep(box, kRace), FormatText(kFmtRace, RowName(rule.races, area.Race->value)));
  SetText(FindDeep(box, kGround), FormatText(kFmtGround, RowName(rule.grounds, area.Ground->value)));
  const ItemRec* treasure = InPlayRow(rule.treasures, area.Item->value);
  SetText(FindDeep(box, kTreasure), FormatText(kFmtTreasure, treasure ? *treasure->Name : ScreenText(kTextNone)));
  SetText(FindDeep(box, kScale), FormatText(kFmtScale, area.Scale->value, area.ScaleGrowth));
  SetText(FindDeep(box, kSecure), FormatText(kFmtSecure, area.Secure->value, area.SecureGrowth));
  SetText(FindDeep(box, kReli), FormatText(kFmtReli, area.ReliYield));
  // Slots 1 and 2 belong to the gods with those numbers, as AreaPowerTip shows.
  SetText(FindDeep(box, kPower), FormatText(kFmtPower, area.FacilityPower[1], area.FacilityPower[2]));
}

void AreaDtlWnd::FillFacilities(ZEVUI* box, int32_t area) {
  ZEVUI* list = FindDeep(box, kFacilities);
  if (!list) return;
  Rule& rule = GetRule();
  // Old rows go first, since a refresh adds the full set again.
  ClearRows(list, {kFacilityRow});
  WeightedIdList facilities;
  rule.ListAreaFacilities(facilities, area, LocalSide());
  for (const WeightedId& entry : facilities) {
    const FacilityRec& facility = rule.GetFacility(int32_t(entry.id));
    ZEVUI* row = AddRow(list, kFacilityRow);
    ZEVUI* name = Child(Child(row, kFacilityNameGroup), kFacilityName);
    SetText(name, *facility.Name);
    // OnHover reads this number back to choose the facility's tip; the rows share one name widget
    // ID, so the ID alone could not tell them apart.
    SetUserData(name, uint32_t(facility.ID->value));
    AlignGauge(Child(row, kFacilityFrame), kFacilityBar, Rule::GetAreaFacility(area, int32_t(entry.id)));
  }
  FinishRows(list);
}

void AreaDtlWnd::FillMonster(ZEVUI* box, const AreaRec& area) {
  Rule& rule = GetRule();
  // MonsterID 0 means no monster and is ruled out before the lookup; name and gauge then fall back
  // to the none text and 0 of kNoMonsterMax.
  const MonsterRec* monster = area.MonsterID->value != 0 ? InPlayRow(rule.monsters, area.MonsterID->value) : nullptr;
  ZEVUI* group = FindDeep(box, kMonsterGroup);
  SetText(Child(Child(group, kMonsterNameGroup), kMonsterName), monster ? *monster->Name : ScreenText(kTextNone));
  if (monster)
    ValueGauge(Child(group, kMonsterFrame), kMonsterBar, area.MonsterHP->value, monster->MaxHP->value);
  else
    ValueGauge(Child(group, kMonsterFrame), kMonsterBar, 0, kNoMonsterMax);
}

int AreaDtlWnd::OnHover(const ZEVUI* ui) {
  const AreaRec* area = ShownArea();
  if (!area) return 0;
  Rule& rule = GetRule();
  std::string& tip = Tip();
  switch (ui->ID) {
    case kAlign:
      AreaAlignTip(rule, tip, LocalGod(), AreaId);
      return 1;
    case kRace:
      RaceTip(rule, tip, area->Race->value);
      return 1;
    case kGround:
      GroundTip(rule, tip, area->Ground->value);
      return 1;
    case kTreasure:
      ItemTip(rule, tip, area->Item->value);
      return 1;
    case kScale:
      AreaScaleTip(rule, tip, AreaId);
      return 1;
    case kSecure:
      AreaSecureTip(rule, tip, AreaId);
      return 1;
    case kReli:
      AreaReliTip(rule, tip, AreaId);
      return 1;
    case kPower:
      AreaPowerTip(rule, tip, LocalGod(), AreaId);
      return 1;
    case kFacilityName:
      FacilityTip(rule, tip, int32_t(ui->UserData));
      return 1;
    case kMonsterName:
      MonsterTip(rule, tip, area->MonsterID->value, area->MonsterHP->value);
      return 1;
    default:
      return 0;
  }
}

int AreaDtlWnd::OnClick(ZEVUI* ui) {
  switch (ui->ID) {
    case kPrevious:
      BrowseBy(-1);
      break;
    case kNext:
      BrowseBy(+1);
      break;
    case kNewParty:
      screen_.partyOrgWnd.OpenOn(0, 0);
      break;
    case kFacilityPri:
      screen_.facWnd.IdList = {AreaId};
      screen_.OpenWindow(screen_.facWnd);
      break;
    case kMiracle:
      screen_.miracleWnd.OpenOn(MiracleWnd::kTargetArea, uint32_t(AreaId));
      break;
    default:
      return 0;
  }
  // Reached by the handled buttons only; the default case has already returned.
  PlaySound(kSoundClick);
  return 1;
}

// Ctrl is asked first: with both keys held and no party allowed, nothing opens, not even the
// miracle window. The party test is the one that enables the kNewParty button in Refresh.
void AreaDtlWnd::FollowHeldKeys() {
  if (CtrlHeld()) {
    if (GetRule().CanMakeParty(LocalGod(), AreaId)) {
      screen_.partyOrgWnd.OpenOn(0, 0);
    }
  } else if (AltHeld()) {
    screen_.miracleWnd.OpenOn(MiracleWnd::kTargetArea, uint32_t(AreaId));
  }
}

void AreaDtlWnd::BrowseBy(int32_t step) {
  if (Browse(BrowseList, AreaId, step)) screen_.CenterMapOnArea(AreaId);
}
