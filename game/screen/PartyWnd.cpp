/*
 * Lists parties and lets the player reorder them. Refresh looks up the parties of IdList, sorts
 * them and writes an area heading before the first party of each area. The widgets of a row carry
 * the party's ID as user data and a heading its area, so the hover and click handlers need no row
 * index. An order change goes to the rule object and is followed by a Refresh, because the rows
 * hold only what they were filled with. A row click hands IdList on to the detail window and moves
 * the map.
 */
#include "game/screen/PartyWnd.h"

#include <algorithm>

#include "engine/ui/ZEVUI.h"
#include "game/rules/Rule.h"
#include "game/screen/AreaTips.h"
#include "game/screen/Interface.h"
#include "game/screen/ListSortKeys.h"
#include "game/screen/PartyTips.h"
#include "game/screen/ScreenText.h"

namespace {

enum : uint32_t {
  kContainer = 257,
  kCaptionGroup = 258,
  kColumnButton = 259,
  kCloseButton = 260,
  kCaption = 261,
  kList = 263,
  kPartyRow = 41,
  kAreaRow = 42,
  kUp = 264,
  kDown = 265,
  kRowButton = 266,
  kName = 267,
  kQuest = 268,
  kColumn = 269,
  kAreaName = 270,
};

enum : int32_t { kTextOwnParties = 82, kTipUp = 302, kTipDown = 303 };

}  // namespace

PartyWnd::PartyWnd(Interface& screen) : BaseWnd(screen, kModel, {.close = kCloseButton, .column = kColumnButton}) {}

// The unsigned compare puts negative areas last, since -1 becomes 4294967295. FillRows relies on
// this grouping for its headings and for the ends of the up and down range.
void PartyWnd::SortParties(std::vector<PartyData*>& list) {
  std::stable_sort(list.begin(), list.end(), [](const PartyData* a, const PartyData* b) {
    if (a->Area != b->Area) return uint32_t(a->Area) < uint32_t(b->Area);
    return a->Order > b->Order;
  });
}

void PartyWnd::Refresh() {
  ZEVUI* box = Child(FindOpenUI(), kContainer);
  if (!box) return;
  // Any nonzero Rival counts as 1, so the caption is text 82 or 83 and nothing beyond.
  SetTextNo(Child(Child(box, kCaptionGroup), kCaption), uint32_t(kTextOwnParties + (Rival ? 1 : 0)));
  FillRows(Child(box, kList));
}

void PartyWnd::FillRows(ZEVUI* list) {
  Rule& rule = GetRule();
  ClearRows(list, {kAreaRow, kPartyRow});
  std::vector<PartyData*> parties;
  rule.PartiesFromIds(parties, IdList);
  SortParties(parties);
  int32_t lastArea = 0;
  for (size_t i = 0; i < parties.size(); ++i) {
    const PartyData& party = *parties[i];
    // Tested before the heading is made, so an area whose parties are all skipped gets no heading
    // either.
    if (party.ID == 0 || party.Member.empty() || !rule.FindHero(party.Member.front())) continue;
    // Compares only with the area of the last heading, which works because the list is sorted:
    // areas 4, 4, 7 give headings before the first and third party.
    const bool first = party.Area != lastArea;
    if (first) {
      ZEVUI* name = Child(AddRow(list, kAreaRow), kAreaName);
      SetText(name, StrFormat("%s：", RowName(rule.areas, party.Area)));
      SetUserData(name, uint32_t(party.Area));
      lastArea = party.Area;
    }
    AddPartyRow(list, party, first, i + 1 < parties.size() ? parties[i + 1] : nullptr);
  }
  FinishRows(list);
}

// Up is disabled on the first party of an area and down on the last, as a move only makes sense
// within one area. Both are disabled when the local god can't command the party.
void PartyWnd::AddPartyRow(ZEVUI* list, const PartyData& party, bool first, const PartyData* next) {
  Rule& rule = GetRule();
  const bool can = rule.CanCommand(LocalGod(), party);
  ZEVUI* row = AddRow(list, kPartyRow);
  ZEVUI* up = Child(row, kUp);
  SetUserData(up, party.ID);
  SetDisabled(up, first || !can);
  ZEVUI* down = Child(row, kDown);
  SetUserData(down, party.ID);
  SetDisabled(down, !next || next->Area != party.Area || !can);
  ZEVUI* button = Child(row, kRowButton);
  SetUserData(button, party.ID);
  std::string column;
  PartySubListText(rule, ColumnPopup, column, party);
  const std::pair<uint32_t, std::string> texts[] = {
      {kName, party.Name}, {kQuest, QuestKindName(party.QuestKind)}, {kColumn, column}};
  for (const auto& [id, text] : texts) {
    ZEVUI* widget = Child(button, id);
    SetText(widget, text);
    // OnHover and OnClick have no case for the three text ids; only the button under them carries
    // the party's ID.
    ClearHit(widget);
  }
}

int PartyWnd::OnHover(const ZEVUI* ui) {
  switch (ui->ID) {
    case kRowButton:
      // For a party that no longer exists PartyTip leaves the tip unchanged, yet the hover still
      // counts as handled.
      PartyTip(GetRule(), Tip(), GetRule().FindParty(ui->UserData));
      return 1;
    case kAreaName:
      AreaTip(GetRule(), Tip(), LocalGod(), int32_t(ui->UserData));
      return 1;
    case kUp:
      return ShowTip(kTipUp);
    case kDown:
      return ShowTip(kTipDown);
    default:
      return 0;
  }
}

int PartyWnd::OnClick(ZEVUI* ui) {
  switch (ui->ID) {
    case kColumnButton:
      OpenPopupBeside(ui, ColumnPopup);
      break;
    case kPopupRow:
      // Returns at once, so the click sound below isn't played for a popup choice.
      return TakeListChoice(ColumnPopup, ui->UserData);
    case kUp:
    case kDown:
      if (const PartyData* party = GetRule().FindParty(ui->UserData)) {
        // Up is +1 because the higher Order is listed first.
        GetRule().SetPartyOrder(party->ID, ui->ID == kUp ? +1 : -1);
        Refresh();
      }
      break;
    case kRowButton:
      OnRowClick(ui->UserData);
      break;
    default:
      return 0;
  }
  PlaySound(kSoundClick);
  return 1;
}

// The detail window is opened before the lookup, so it opens even for an id without a party; the
// map and the held keys are handled only when the party exists.
void PartyWnd::OnRowClick(uint32_t partyId) {
  PartyDtlWnd& detail = screen_.partyDtlWnd;
  detail.OpenOn(IdList, partyId);
  const PartyData* party = GetRule().FindParty(partyId);
  if (!party) return;
  screen_.SelectedArea = uint32_t(party->Area);
  screen_.CenterMapOnArea(party->Area);
  detail.FollowHeldKeys();
}
