/*
 * Shows heroes as rows with a health gauge, name, level and one selectable column. IdList is both
 * input and output of a refresh: its heroes are looked up, sorted by the sort popup, and written
 * back in that order. Clicks on a row pass this list to the detail window, and the make buttons
 * lead to the making window or straight to a random hero.
 */
#include "game/screen/HeroWnd.h"

#include "engine/core/ZEVRandom.h"
#include "engine/ui/ZEVUI.h"
#include "game/rules/QuestKind.h"
#include "game/rules/Rule.h"
#include "game/screen/HeroTips.h"
#include "game/screen/Interface.h"
#include "game/screen/ListSortKeys.h"
#include "game/screen/ScreenText.h"

namespace {

enum : uint32_t {
  kContainer = 184,
  kCaptionGroup = 185,
  kSortButton = 186,
  kColumnButton = 187,
  kCloseButton = 188,
  kCaption = 189,
  kList = 191,
  kButtons = 192,
  kMake = 193,
  kRandom = 194,
  kRowModel = 35,
  kGaugeFrame = 195,
  kGaugeBar = 196,
  kRowButton = 197,
  kName = 198,
  kLevel = 199,
  kColumn = 200,
};

enum : int32_t { kTextOwnHeroes = 78, kFmtLevel = 210 };

}  // namespace

HeroWnd::HeroWnd(Interface& screen)
    : BaseWnd(screen, kModel, {.close = kCloseButton, .sort = kSortButton, .column = kColumnButton}),
      SortPopup(screen.GetRule()) {}

void HeroWnd::Refresh() {
  ZEVUI* box = Child(FindOpenUI(), kContainer);
  if (!box) return;
  Rule& rule = GetRule();
  // Keeps the filter keys whose race, the lower 16 bits, can be made now. The job half is carried
  // along unchecked for MakeRandomHero to use.
  MakeKeys.clear();
  for (uint32_t key : LocalGodRec().JobFilter)
    if (rule.CanMakeHero(LocalGod(), int32_t(key & 0xFFFF))) MakeKeys.insert(key);
  // The rival's caption is the text right after the own one, 79 after 78.
  SetTextNo(Child(Child(box, kCaptionGroup), kCaption), uint32_t(kTextOwnHeroes + (Rival ? 1 : 0)));
  FillRows(Child(box, kList));
  const bool canMake = rule.IsGodPlanning(LocalGod()) && !Rival;
  ZEVUI* buttons = Child(box, kButtons);
  SetDisabled(Child(buttons, kMake), !canMake);
  // Needs at least one key to draw from, whereas the making window can be opened without any.
  SetDisabled(Child(buttons, kRandom), !canMake || MakeKeys.empty());
}

void HeroWnd::FillRows(ZEVUI* list) {
  Rule& rule = GetRule();
  ClearRows(list, {kRowModel});
  std::vector<HeroData*> heroes;
  rule.HeroesFromIds(heroes, IdList);
  SortHeroList(SortPopup, heroes);
  // Emptied only now, after the heroes have been looked up from it.
  IdList.clear();
  for (const HeroData* hero : heroes) {
    IdList.push_back(hero->ID);
    ZEVUI* row = AddRow(list, kRowModel);
    ValueGauge(Child(row, kGaugeFrame), kGaugeBar, hero->HP, hero->MaxHP);
    ZEVUI* button = Child(row, kRowButton);
    // OnHover and OnClick answer for this button, so it carries the hero's ID for both.
    SetUserData(button, hero->ID);
    std::string column;
    HeroSubListText(rule, ColumnPopup, column, *hero);
    const std::pair<uint32_t, std::string> texts[] = {
        {kName, hero->Name}, {kLevel, FormatText(kFmtLevel, hero->Level)}, {kColumn, column}};
    for (const auto& [id, text] : texts) {
      ZEVUI* widget = Child(button, id);
      SetText(widget, text);
      ClearHit(widget);
    }
  }
  FinishRows(list);
}

int HeroWnd::OnHover(const ZEVUI* ui) {
  if (ui->ID != kRowButton) return 0;
  HeroTip(GetRule(), Tip(), GetRule().FindHero(ui->UserData));
  return 1;
}

int HeroWnd::OnClick(ZEVUI* ui) {
  switch (ui->ID) {
    case kMake:
      screen_.heroMakWnd.OpenOn(0, 0);
      break;
    case kRandom:
      MakeRandomHero();
      // Shows the new hero in sorted place and rebuilds MakeKeys before the next click can draw
      // from them.
      Refresh();
      screen_.UpdateStatusPanel();
      break;
    case kRowButton:
      screen_.heroDtlWnd.OpenOn(IdList, ui->UserData);
      break;
    default:
      // Everything else goes to the shared handling of the sort and column popups.
      return OnSortOrColumnClick(ui, &SortPopup, ColumnPopup, PopupKind);
  }
  PlaySound(kSoundClick);
  return 1;
}

// Draws from the keys of the last refresh. Picking a whole key rather than a race and then a job
// makes each allowed pair equally likely, so a race with more jobs comes up more often.
void HeroWnd::MakeRandomHero() {
  if (MakeKeys.empty()) return;
  Rule& rule = GetRule();
  // The draws go in this order: key, nature, gender, quest, name.
  const uint32_t key = HeroMakWnd::PickEvenly(std::vector<uint32_t>(MakeKeys.begin(), MakeKeys.end()));
  const uint32_t nature = HeroMakWnd::PickEvenly(rule.characterNatures);
  const int32_t gender = ZEVRandom::Next() % 2;
  const int32_t quest = ZEVRandom::Next() % QuestKindCount;
  const std::string name = HeroMakWnd::DrawName(gender);
  // Takes the key apart again: 0x30005 is race 5 and job 3. The ID joins the list so that the next
  // refresh shows the hero.
  IdList.push_back(
      rule.MakeHero(LocalGod(), name, int32_t(key & 0xFFFF), int32_t(key >> 16), gender, quest, int32_t(nature)));
}
