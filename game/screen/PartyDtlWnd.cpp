/*
 * Shows one party on two pages, with buttons to browse, move, reorganise, disband or use a miracle
 * on it. The window keeps the party's ID and looks the party up again in its handlers, since it
 * may be gone by then. Refresh fills the widgets and stores IDs in their user data, from which
 * OnHover chooses a tip and OnClick an action. Moving works through MovePopup and the screen's
 * AreaFlags, so a destination can be picked from the list or on the map.
 */
#include "game/screen/PartyDtlWnd.h"

#include <algorithm>

#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUICheck.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "game/screen/AreaTips.h"
#include "game/screen/HeroTips.h"
#include "game/screen/Interface.h"
#include "game/screen/PartyTips.h"
#include "game/screen/ScreenText.h"
#include "game/screen/TableTips.h"

namespace {

enum : uint32_t {
  kContainer = 271,
  kHead = 272,
  kPrevious = 273,
  kNext = 274,
  kClose = 275,
  kName = 276,
  kSideBox = 277,
  kPageButton = 278,
  kArea = 279,
  kQuestKind = 280,
  kTie = 281,
  kMembers = 282,
  kQuestBonus = 283,
  kBattleBonus = 284,
  kMoraleHealBonus = 285,
  kMemberHeader = 286,
  kMemberList = 287,
  kItemHeader = 288,
  kItemList = 289,
  kSkillHeader = 290,
  kSkillList = 291,
  kAppellationHeader = 292,
  kAppellationList = 293,
  kNatureHeader = 294,
  kNatureList = 295,
  kAutoMove = 296,
  kButtons = 297,
  kMove = 298,
  kReorganise = 299,
  kDisband = 300,
  kMiracle = 301,
  kMemberRow = 44,
  kMemberFrame = 302,
  kMemberBar = 303,
  kMemberButton = 304,
  kMemberName = 305,
  kItemRow = 45,
  kItemName = 306,
  kSkillRow = 46,
  kSkillValue = 307,
  kAppellationRow = 47,
  kAppellationName = 308,
  kNatureRow = 48,
  kNatureName = 309,
  kChip = 14,
};

enum : int32_t {
  kFmtQuest = 205,
  kFmtArea = 216,
  kFmtTie = 217,
  kFmtMembers = 218,
  kFmtQuestBonus = 227,
  kFmtBattleBonus = 228,
  kFmtMoraleHealBonus = 229,
  kFmtDisband = 231,
};

constexpr uint32_t kAutoMoveBit = 1;
// AreaFlags: the area is a destination of the open move list.
constexpr uint32_t kMoveMark = 1;
// Where the move list opens for a Ctrl-click.
constexpr int32_t kMoveListX = 232;
constexpr int32_t kMoveListY = 480;

// The widgets of each page: shown and hit-testable only on their page.
constexpr uint32_t kPage0Widgets[] = {kMemberHeader, kMemberList, kItemHeader, kItemList, kSkillHeader, kSkillList};
constexpr uint32_t kPage1Widgets[] = {kAppellationHeader, kAppellationList, kNatureHeader, kNatureList, kAutoMove};

}  // namespace

// The move list gets the screen as well, because it marks the destinations on the map.
PartyDtlWnd::PartyDtlWnd(Interface& screen)
    : BaseWnd(screen, kModel, {.close = kClose, .previous = kPrevious, .next = kNext}), MovePopup(screen) {}

void PartyDtlWnd::OpenOn(const std::vector<uint32_t>& browseList, uint32_t partyId) {
  // The list and the party are set before the window opens, as Refresh reads PartyId and BrowseBy
  // steps through the list.
  SetPartyList(browseList);
  PartyId = partyId;
  screen_.OpenWindow(*this);
}

void PartyDtlWnd::Close() {
  BaseWnd::Close();
  // Clears the marks of a move list that may still have been open; index 0 is left out here as in
  // MoveListPopup.
  for (size_t area = 1; area < screen_.AreaFlags.size(); ++area) screen_.AreaFlags[area] = 0;
  screen_.UpdateMapColor();
}

void PartyDtlWnd::Refresh() {
  const PartyData* party = StandingParty(PartyId);
  ZEVUI* box = Child(FindOpenUI(), kContainer);
  // A party that is gone or a window that is not open leaves the widgets as they were.
  if (!party || !box) return;
  Rule& rule = GetRule();
  ZEVUI* head = Child(box, kHead);
  SetText(Child(head, kName), party->Name);
  SetGodColors(Child(head, kSideBox), uint32_t(rule.GetGodOfAlign(party->Align).Color->value));
  FillValues(box, *party);
  // Visibility and hit testing change together, so a widget of the hidden page cannot catch the
  // pointer.
  const auto showPage = [box](const auto& ids, bool shown) {
    for (uint32_t id : ids)
      if (ZEVUI* widget = FindDeep(box, id)) widget->SetState(kUIVisible | kUIHitTest, shown);
  };
  showPage(kPage0Widgets, Page == 0);
  showPage(kPage1Widgets, Page == 1);
  // Both pages are filled on every refresh. The one that is hidden gets empty lists, which removes
  // its rows.
  FillPage0(box, *party);
  FillPage1(box, *party);
  ZEVUI* buttons = Child(box, kButtons);
  SetDisabled(Child(buttons, kMove), !rule.CanMoveParty(LocalGod(), *party));
  // One answer serves two buttons: reorganising and disbanding are allowed under the same
  // condition.
  const bool reorg = rule.CanReorgParty(LocalGod(), *party);
  SetDisabled(Child(buttons, kReorganise), !reorg);
  SetDisabled(Child(buttons, kDisband), !reorg);
  SetDisabled(Child(buttons, kMiracle), !rule.CanCommand(LocalGod(), *party));
}

void PartyDtlWnd::FillValues(ZEVUI* box, const PartyData& p) {
  Rule& rule = GetRule();
  const Bonuses& b = p.Bonus;
  const std::pair<uint32_t, std::string> texts[] = {
      {kArea, FormatText(kFmtArea, RowName(rule.areas, p.Area))},
      {kQuestKind, FormatText(kFmtQuest, QuestKindName(p.QuestKind))},
      {kTie, FormatText(kFmtTie, p.Tie)},
      {kMembers, FormatText(kFmtMembers, int32_t(p.Member.size()), p.MemberLimit)},
      {kQuestBonus, FormatText(kFmtQuestBonus, b[BonusService], b[BonusMission], b[BonusAdventure])},
      {kBattleBonus, FormatText(kFmtBattleBonus, b[BonusSupport], b[BonusInitiative], b[BonusRob])},
      {kMoraleHealBonus, FormatText(kFmtMoraleHealBonus, b[BonusMorale], b[BonusHeal])},
  };
  for (const auto& [id, text] : texts) SetText(FindDeep(box, id), text);
  // OnHover passes this index to AreaTip when the pointer rests on the area's name.
  SetUserData(FindDeep(box, kArea), uint32_t(p.Area));
}

void PartyDtlWnd::FillPage0(ZEVUI* box, const PartyData& party) {
  Rule& rule = GetRule();
  const bool shown = Page == 0;
  ZEVUI* members = FindDeep(box, kMemberList);
  ClearRows(members, {kMemberRow});
  // On the other page an empty list takes the place of the members, so the old rows are cleared
  // and none are added. The items and skills below do the same.
  for (uint32_t id : shown ? party.Member : std::vector<uint32_t>()) {
    const HeroData* hero = rule.FindHero(id);
    // A member ID without a hero gets no row, so there can be fewer rows than the member count
    // shown above them.
    if (!hero) continue;
    ZEVUI* row = AddRow(members, kMemberRow);
    ZEVUI* button = Child(row, kMemberButton);
    // Read back by OnHover for the hero's tip and by OnClick to open the hero's window.
    SetUserData(button, hero->ID);
    ZEVUI* name = Child(button, kMemberName);
    SetText(name, hero->Name);
    // The name lies on the button; without its own hit test the pointer reaches the button, which
    // the handlers know.
    ClearHit(name);
    ValueGauge(Child(row, kMemberFrame), kMemberBar, hero->HP, hero->MaxHP);
  }
  FinishRows(members);

  ZEVUI* items = FindDeep(box, kItemList);
  ClearRows(items, {kItemRow});
  for (uint32_t item : shown ? party.Item : std::vector<uint32_t>()) {
    ZEVUI* name = Child(AddRow(items, kItemRow), kItemName);
    SetText(name, RowName(rule.treasures, item));
    SetUserData(name, item);
  }
  FinishRows(items);

  ZEVUI* skills = FindDeep(box, kSkillList);
  ClearRows(skills, {kSkillRow});
  for (const WeightedId& skill : shown ? party.SkillList : WeightedIdList()) {
    ZEVUI* row = AddRow(skills, kSkillRow);
    SetText(row, RowName(rule.skills, skill.id));
    SetUserData(row, skill.id);
    ZEVUI* value = Child(row, kSkillValue);
    SetText(value, StrFormat("%d", skill.weight));
    SetUserData(value, skill.id);
    // Leaves the pointer to the row, for which OnHover has the skill's tip.
    ClearHit(value);
  }
  FinishRows(skills);
}

// Fills a list with the names of table rows. A template because the two callers pass different
// tables and ID containers: the appellations come as a vector in the party's order, the natures as
// a set in ascending order. IDs whose row is not in play are left out.
template <class Table, class Ids>
void PartyDtlWnd::FillNames(ZEVUI* list, uint32_t rowModel, uint32_t nameId, Table& table, const Ids& ids) {
  ClearRows(list, {rowModel});
  for (uint32_t id : ids) {
    const auto* row = InPlayRow(table, id);
    if (!row) continue;
    ZEVUI* name = Child(AddRow(list, rowModel), nameId);
    SetText(name, *row->Name);
    SetUserData(name, id);
  }
  FinishRows(list);
}

void PartyDtlWnd::FillPage1(ZEVUI* box, const PartyData& party) {
  Rule& rule = GetRule();
  const bool shown = Page == 1;
  FillNames(FindDeep(box, kAppellationList), kAppellationRow, kAppellationName, rule.appellations,
            shown ? party.AppellationIds : std::vector<uint32_t>());
  FillNames(FindDeep(box, kNatureList), kNatureRow, kNatureName, rule.natures,
            shown ? party.NatureSet : std::set<uint32_t>());

  auto* check = dynamic_cast<ZEVUICheck*>(FindDeep(box, kAutoMove));
  if (!check) return;
  // The setting of a party on the other side can be seen but not changed.
  SetDisabled(check, LocalSide() != GetAlignSide(party.Align));
  check->Checked = party.Option & kAutoMoveBit;
}

// Events that need the party do nothing once it is gone.
int PartyDtlWnd::OnHover(const ZEVUI* ui) {
  const PartyData* party = StandingParty(PartyId);
  if (!party) return 0;
  Rule& rule = GetRule();
  std::string& tip = Tip();
  // What the number means depends on the widget: an area, item, skill, appellation or nature, as
  // Refresh stored it.
  const auto data = int32_t(ui->UserData);
  switch (ui->ID) {
    case kArea:
      AreaTip(rule, tip, LocalGod(), data);
      break;
    case kQuestKind:
      PartyQuestKindTip(rule, tip, party);
      break;
    case kTie:
      PartyMoraleTip(rule, tip, party);
      break;
    case kMembers:
      PartyMemberLimitTip(rule, tip, party);
      break;
    case kQuestBonus:
      PartyQuestBonusTip(rule, tip, party);
      break;
    case kBattleBonus:
      PartyBattleBonusTip(rule, tip, party);
      break;
    case kMoraleHealBonus:
      PartyMoraleHealBonusTip(rule, tip, party);
      break;
    case kMemberHeader:
      PartyMemberListTip(rule, tip, party);
      break;
    case kMemberButton:
      HeroTip(rule, tip, rule.FindHero(ui->UserData));
      break;
    case kItemHeader:
      PartyItemListTip(rule, tip, party);
      break;
    case kItemName:
      ItemTip(rule, tip, data);
      break;
    case kSkillHeader:
      PartySkillListTip(rule, tip, party);
      break;
    case kSkillRow:
      SkillTip(rule, tip, data);
      break;
    case kAppellationHeader:
      PartyAppellationListTip(rule, tip, party);
      break;
    case kAppellationName:
      AppellationTip(rule, tip, data);
      break;
    case kNatureHeader:
      PartyNatureListTip(rule, tip, party);
      break;
    case kNatureName:
      NatureTip(rule, tip, data);
      break;
    default:
      // Tells the caller that no tip was written for this widget.
      return 0;
  }
  return 1;
}

int PartyDtlWnd::OnClick(ZEVUI* ui) {
  // Handled before the party is looked up, so the user can still browse on from a party that no
  // longer exists.
  if (ui->ID == kPrevious || ui->ID == kNext) {
    BrowseBy(ui->ID == kNext ? +1 : -1);
    PlaySound(kSoundClick);
    return 1;
  }
  PartyData* found = StandingParty(PartyId);
  if (!found) return 0;
  PartyData& party = *found;
  switch (ui->ID) {
    case kPageButton:
      // Refresh has to follow, as it swaps the widgets and fills the lists of the new page.
      Page = Page == 0 ? 1 : 0;
      Refresh();
      break;
    case kMemberButton:
      // The member list becomes the browse list of the hero window, which starts at the clicked
      // hero.
      screen_.heroDtlWnd.OpenOn(party.Member, ui->UserData);
      break;
    case kMove: {
      int32_t x = 0, y = 0;
      PopupPosBeside(ui, x, y);
      OpenMoveList(x, y);
      break;
    }
    case kReorganise:
      screen_.partyOrgWnd.OpenOn(1, PartyId);
      break;
    case kMiracle:
      screen_.miracleWnd.OpenOn(MiracleWnd::kTargetParty, PartyId);
      break;
    case kDisband:
      // Nothing is disbanded yet: this just opens the question, and the answer arrives as a later
      // click that ends up in the default case.
      OpenPopupBeside(ui, QuestionPopup);
      QuestionPopup.SetText(FormatText(kFmtDisband, party.Name));
      break;
    case kPopupRow:
      // Rows count only while the move list is the open popup; their user data is the area. Move
      // plays its own sound, so this returns without the click sound below.
      return Popup == &MovePopup ? Move(int32_t(ui->UserData)) : 0;
    case kChip:
      // The size test comes first, as the chip's number is then used as an index. A highlighted
      // area holds 1 and passes; a dimmed one holds 2, and 2 & 1 is 0, so a click on it does
      // nothing.
      if (ui->UserData >= screen_.AreaFlags.size() || !(screen_.AreaFlags[ui->UserData] & kMoveMark)) return 0;
      return Move(int32_t(ui->UserData));
    case kAutoMove:
      // The check has toggled itself already.
      party.Option = (party.Option & kAutoMoveBit) ? 0 : kAutoMoveBit;
      break;
    default:
      // Other widgets may be the answer to the question; Disband is passed along to run from
      // there.
      return OnAnswer(ui, QuestionPopup, [this] { Disband(); });
  }
  PlaySound(kSoundClick);
  return 1;
}

void PartyDtlWnd::Disband() {
  GetRule().DisbandParty(PartyId);
  // The party window keeps its own list of IDs, so the disbanded party has to be taken out of it
  // here.
  std::vector<uint32_t>& listed = screen_.partyWnd.IdList;
  listed.erase(std::remove(listed.begin(), listed.end(), PartyId), listed.end());
  screen_.UpdateMapColor();
  screen_.CloseTopWindow();
}

int PartyDtlWnd::Move(int32_t area) {
  GetRule().MoveParty(PartyId, area);
  // Closing the list also takes the destination marks off the map; Refresh then shows the new area
  // and whether the party can still move.
  ClosePopup();
  Refresh();
  PlaySound(kSoundMove);
  return 1;
}

void PartyDtlWnd::BrowseBy(int32_t step) {
  // When Browse reports no step, the map stays where it is.
  if (!Browse(BrowseList, PartyId, step)) return;
  if (const PartyData* party = GetRule().FindParty(PartyId)) {
    // Selects the area of the party now shown and centres the map on it, so that map and window
    // stay together.
    screen_.SelectedArea = uint32_t(party->Area);
    screen_.CenterMapOnArea(party->Area);
  }
}

void PartyDtlWnd::FollowHeldKeys() {
  const PartyData* party = GetRule().FindParty(PartyId);
  if (!party) return;
  // Ctrl wins over Alt: with both held, a party that cannot move opens nothing, even if a miracle
  // could be used on it.
  if (CtrlHeld()) {
    if (GetRule().CanMoveParty(LocalGod(), *party)) OpenMoveList(kMoveListX, kMoveListY);
  } else if (AltHeld() && GetRule().CanCommand(LocalGod(), *party)) {
    screen_.miracleWnd.OpenOn(MiracleWnd::kTargetParty, PartyId);
  }
}

void PartyDtlWnd::OpenMoveList(int32_t x, int32_t y) {
  const PartyData* party = GetRule().FindParty(PartyId);
  // Null both for a missing party and for an area that is not in play, so the one test below
  // covers both.
  const AreaRec* area = party ? InPlayRow(GetRule().areas, party->Area) : nullptr;
  if (!area) return;
  // The linked areas must be in place before the popup opens, because AddRows builds its rows and
  // the map marks from them.
  MovePopup.AreaIds.assign(area->Link->begin(), area->Link->end());
  OpenPopup(x, y, &MovePopup);
}
