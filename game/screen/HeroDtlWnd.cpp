/*
 * Shows one hero, looked up again by HeroId on every refresh and event, so no hero pointer
 * outlives a call. Refresh fills the texts, the nature and skill rows and the button states, and
 * leaves in the widgets' user data the row index or hero ID from which OnHover builds its tips.
 * Clicks step through BrowseList, open another window on the same hero, or ask before retiring;
 * Retire then also takes the hero out of the other windows' lists.
 */
#include "game/screen/HeroDtlWnd.h"

#include <algorithm>

#include "engine/ui/ZEVUI.h"
#include "game/rules/Rule.h"
#include "game/screen/HeroTips.h"
#include "game/screen/Interface.h"
#include "game/screen/PartyTips.h"
#include "game/screen/ScreenText.h"
#include "game/screen/TableTips.h"

namespace {

// Mostly widget IDs, but kNatureRow and kSkillRow are row models for AddRow as well; OnHover
// compares them with the ID of the widget under the pointer.
enum : uint32_t {
  kContainer = 228,
  kHead = 229,
  kPrevious = 230,
  kNext = 231,
  kClose = 232,
  kName = 233,
  kSideBox = 234,
  kRace = 235,
  kJob = 236,
  kAge = 237,
  kGender = 238,
  kLevel = 239,
  kExp = 240,
  kQuest = 241,
  kCharisma = 242,
  kHP = 243,
  kQuestBonus = 244,
  kBattleBonus = 245,
  kMoraleHealBonus = 246,
  kParty = 247,
  kNatureHeader = 248,
  kNatureList = 249,
  kSkillHeader = 250,
  kSkillList = 251,
  kButtons = 252,
  kJobChange = 253,
  kMiracle = 254,
  kRetire = 255,
  kNatureRow = 38,
  kSkillRow = 39,
  kSkillValue = 256,
};

enum : int32_t {
  kFmtRace = 195,
  kFmtJob = 202,
  kFmtQuest = 205,
  kFmtAge = 207,
  kFmtGender = 208,
  kFmtLevel = 209,
  kFmtExp = 211,
  kFmtCharisma = 212,
  kFmtHP = 213,
  kFmtParty = 214,
  kFmtQuestBonus = 227,
  kFmtBattleBonus = 228,
  kFmtMoraleHealBonus = 229,
  kFmtRetire = 232,
};

}  // namespace

HeroDtlWnd::HeroDtlWnd(Interface& screen)
    : BaseWnd(screen, kModel, {.close = kClose, .previous = kPrevious, .next = kNext}) {}

void HeroDtlWnd::OpenOn(const std::vector<uint32_t>& browseList, uint32_t heroId) {
  // Both members are set before the window opens, because opening refreshes and Refresh finds its
  // hero through HeroId. The list is copied, so later changes to the caller's list do not reach
  // the browsing.
  BrowseList = browseList;
  HeroId = heroId;
  screen_.OpenWindow(*this);
}

void HeroDtlWnd::Refresh() {
  Rule& rule = GetRule();
  const HeroData* hero = LivingHero(HeroId);
  ZEVUI* box = Child(FindOpenUI(), kContainer);
  // With the hero gone or the UI closed the widgets are left untouched.
  if (!hero || !box) return;
  ZEVUI* head = Child(box, kHead);
  SetText(Child(head, kName), hero->Name);
  SetGodColors(Child(head, kSideBox), uint32_t(rule.GetGodOfAlign(hero->Align).Color->value));
  FillValues(box, *hero);
  FillNatures(FindDeep(box, kNatureList), *hero);
  FillSkills(FindDeep(box, kSkillList), *hero);
  ZEVUI* buttons = Child(box, kButtons);
  // Each button has its own rule check, so one may be enabled while another is not.
  SetDisabled(Child(buttons, kJobChange), !rule.CanChangeJob(LocalGod(), *hero));
  SetDisabled(Child(buttons, kMiracle), !rule.CanCommand(LocalGod(), *hero));
  SetDisabled(Child(buttons, kRetire), !rule.CanCommandHero(LocalGod(), *hero));
}

void HeroDtlWnd::FillValues(ZEVUI* box, const HeroData& h) {
  Rule& rule = GetRule();
  // The party may be missing; the last entry of the table below then shows the no-party text.
  const PartyData* party = rule.FindParty(h.PartyId);
  const Bonuses& b = h.Bonus;
  const std::pair<uint32_t, std::string> texts[] = {
      {kRace, FormatText(kFmtRace, RowName(rule.races, h.Race))},
      {kJob, FormatText(kFmtJob, RowName(rule.jobs, h.Job))},
      {kAge, FormatText(kFmtAge, h.Age)},
      {kGender, FormatText(kFmtGender, ChoiceText(kTextGenders, h.Gender, 2))},
      {kLevel, FormatText(kFmtLevel, h.Level)},
      {kExp, FormatText(kFmtExp, h.Exp)},
      {kQuest, FormatText(kFmtQuest, QuestKindName(h.Quest))},
      {kCharisma, FormatText(kFmtCharisma, h.Charisma)},
      {kHP, FormatText(kFmtHP, h.HP, h.MaxHP)},
      {kQuestBonus, FormatText(kFmtQuestBonus, b[BonusService], b[BonusMission], b[BonusAdventure])},
      {kBattleBonus, FormatText(kFmtBattleBonus, b[BonusSupport], b[BonusInitiative], b[BonusRob])},
      {kMoraleHealBonus, FormatText(kFmtMoraleHealBonus, b[BonusMorale], b[BonusHeal])},
      {kParty, FormatText(kFmtParty, party ? party->Name : ScreenText(kTextNoParty))},
  };
  // The labels sit at differing depths below the container, so they are searched by ID rather than
  // as direct children.
  for (const auto& [id, text] : texts) SetText(FindDeep(box, id), text);
  // OnHover reads these back: race and job as table rows, the three bonus labels as the hero's ID.
  SetUserData(FindDeep(box, kRace), uint32_t(h.Race));
  SetUserData(FindDeep(box, kJob), uint32_t(h.Job));
  for (uint32_t id : {kQuestBonus, kBattleBonus, kMoraleHealBonus}) SetUserData(FindDeep(box, id), h.ID);
}

void HeroDtlWnd::FillNatures(ZEVUI* list, const HeroData& hero) {
  Rule& rule = GetRule();
  ClearRows(list, {kNatureRow});
  // The smaller size bounds n in both containers: with 5 natures on the hero and 8 in the table,
  // rows 1 to 4 are looked at. Row 0 is left out.
  const size_t count = std::min(hero.Nature.size(), rule.natures.size());
  for (size_t n = 1; n < count; ++n) {
    if (!rule.natures[n].InPlay() || hero.Nature[n] == 0) continue;
    ZEVUI* row = AddRow(list, kNatureRow);
    SetText(row, *rule.natures[n].Name);
    SetUserData(row, uint32_t(n));
  }
  FinishRows(list);
}

// Rows follow the order of the hero's skill list. The row widget itself carries the name and the
// skill's ID for the tip, and its child shows the weight.
void HeroDtlWnd::FillSkills(ZEVUI* list, const HeroData& hero) {
  Rule& rule = GetRule();
  ClearRows(list, {kSkillRow});
  for (const WeightedId& skill : hero.SkillList) {
    ZEVUI* row = AddRow(list, kSkillRow);
    SetText(row, RowName(rule.skills, skill.id));
    SetUserData(row, skill.id);
    SetText(Child(row, kSkillValue), StrFormat("%d", skill.weight));
  }
  FinishRows(list);
}

// Events that need the hero do nothing once it is gone.
int HeroDtlWnd::OnHover(const ZEVUI* ui) {
  const HeroData* hero = LivingHero(HeroId);
  if (!hero) return 0;
  Rule& rule = GetRule();
  std::string& tip = Tip();
  switch (ui->ID) {
    case kRace:
      RaceTip(rule, tip, int32_t(ui->UserData));
      return 1;
    case kJob:
      JobTip(rule, tip, int32_t(ui->UserData));
      return 1;
    case kNatureRow:
      NatureTip(rule, tip, int32_t(ui->UserData));
      return 1;
    case kSkillRow:
      SkillTip(rule, tip, int32_t(ui->UserData));
      return 1;
    case kQuestBonus:
      HeroQuestBonusTip(rule, tip, rule.FindHero(ui->UserData));
      return 1;
    case kBattleBonus:
      HeroBattleBonusTip(rule, tip, rule.FindHero(ui->UserData));
      return 1;
    case kMoraleHealBonus:
      HeroMoraleHealBonusTip(rule, tip, rule.FindHero(ui->UserData));
      return 1;
    case kNatureHeader:
      HeroNatureListTip(rule, tip, hero);
      return 1;
    case kSkillHeader:
      HeroSkillListTip(rule, tip, hero);
      return 1;
    case kParty:
      PartyTip(rule, tip, rule.FindParty(hero->PartyId));
      return 1;
    default:
      return 0;
  }
}

int HeroDtlWnd::OnClick(ZEVUI* ui) {
  if (ui->ID == kPrevious || ui->ID == kNext) {
    // This comes before the hero lookup, so browsing still works from a hero that is gone as long
    // as its ID is in the list. With 4, 7, 9 listed, next from 9 gives index (2 + 1 + 3) % 3 = 0,
    // hero 4, and previous from 4 gives 9.
    Browse(BrowseList, HeroId, ui->ID == kNext ? +1 : -1);
    PlaySound(kSoundClick);
    return 1;
  }
  const HeroData* hero = LivingHero(HeroId);
  if (!hero) return 0;
  switch (ui->ID) {
    case kJobChange:
      screen_.heroMakWnd.OpenOn(1, HeroId);
      break;
    case kMiracle:
      screen_.miracleWnd.OpenOn(MiracleWnd::kTargetHero, HeroId);
      break;
    case kRetire:
      OpenPopupBeside(ui, QuestionPopup);
      QuestionPopup.SetText(FormatText(kFmtRetire, hero->Name));
      break;
    default:
      // Returns at once because OnAnswer plays its own sound; going on would play a second one and
      // would also consume clicks that belong to nobody here.
      return OnAnswer(ui, QuestionPopup, [this] { Retire(); });
  }
  PlaySound(kSoundClick);
  return 1;
}

void HeroDtlWnd::Retire() {
  // HeroId stays set after the hero has left play, and the clean-up below still needs it.
  GetRule().RetireHero(HeroId);
  // A reference, so the erase works on the hero window's own list; an ID that is not listed
  // changes nothing.
  std::vector<uint32_t>& listed = screen_.heroWnd.IdList;
  listed.erase(std::remove(listed.begin(), listed.end(), HeroId), listed.end());
  screen_.partyOrgWnd.DropHero(HeroId);
  // A hero alone in its party takes the party with it.
  screen_.UpdateMapColor();
  screen_.CloseTopWindow();
}
