/*
 * Fills a window that either creates a hero or changes one hero's job. Setup loads the choice
 * fields, from random draws or from the hero, and Refresh copies them into the widgets and decides
 * whether confirming is possible. A click on a choice button records its kind and opens the shared
 * popup, whose rows come back through AddChoiceRows; the picked row passes through TakeChoice into
 * the matching field. Race and job limit each other through the local god's job filter, and 0 in
 * either means not chosen. Confirm hands the fields to the rules and closes the window.
 */
#include "game/screen/HeroMakWnd.h"

#include <algorithm>
#include <set>

#include "engine/core/ZEVRandom.h"
#include "engine/db/ZEVDBTextCheck.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIEdit.h"
#include "game/app/GameSession.h"
#include "game/rules/Rule.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/Interface.h"
#include "game/screen/ScreenText.h"
#include "game/screen/TableTips.h"

namespace {

enum : uint32_t {
  kContainer = 201,
  kCaptionGroup = 202,
  kClose = 203,
  kCaption = 204,
  kNameGroup = 206,
  kNameEdit = 207,
  kRaceGroup = 208,
  kRaceText = 209,
  kRaceButton = 210,
  kJobGroup = 211,
  kJobText = 212,
  kJobButton = 213,
  kGenderGroup = 214,
  kGenderText = 215,
  kGenderButton = 216,
  kQuestGroup = 217,
  kQuestText = 218,
  kQuestButton = 219,
  kNatureGroup = 220,
  kNatureText = 221,
  kNatureButton = 222,
  kCostGroup = 223,
  kCostText = 224,
  kRandom = 225,
  kConfirm = 226,
  kCancel = 227,
};

enum : int32_t {
  kTextNotChosen = 44,
  kTextNewHero = 80,
  kTextJobChange = 81,
  kFmtMakeCost = 230,
  kFmtCostBreakdown = 346,
  kTipRace = 306,
  kTipJob = 307,
  kTipQuest = 308,
  kTipGender = 309,
  kTipNature = 310,
  kTextName = 145,
};

constexpr uint32_t kNameMaxBytes = 20;
constexpr uint32_t kRaceMask = 0xFFFF;

// Packs the job into the upper 16 bits and the race into the lower 16, so the XOR only joins the
// two halves. Job 3 with race 5 gives 0x30005.
uint32_t KeyOf(int32_t job, int32_t race) { return (uint32_t(job) << 16) ^ (uint32_t(race) & kRaceMask); }

// Whether some key of the job filter allows the race, or the job.
bool HasRace(const std::set<uint32_t>& filter, int32_t race) {
  return std::any_of(filter.begin(), filter.end(),
                     [race](uint32_t key) { return (key & kRaceMask) == uint32_t(race); });
}
bool HasJob(const std::set<uint32_t>& filter, int32_t job) {
  return std::any_of(filter.begin(), filter.end(), [job](uint32_t key) { return (key >> 16) == uint32_t(job); });
}

}  // namespace

// The popup holds no rows of its own knowledge: it calls back into this window, which picks them
// by the popup's Value. The callback captures this, which holds because the popup is a member.
HeroMakWnd::HeroMakWnd(Interface& screen)
    : BaseWnd(screen, kModel, {.close = kClose, .nameEdit = kNameEdit}),
      ChoicePopup([this](ListPopup& popup) { AddChoiceRows(popup); }) {}

std::string& HeroMakWnd::Name() { return ZEVRscMng::GetInstance().GetText(kTextName); }

// Every ID gets the same weight of 100, so the weighted draw becomes an even one.
uint32_t HeroMakWnd::PickEvenly(const std::vector<uint32_t>& ids) {
  WeightedIdList list;
  for (uint32_t id : ids) list.push_back({id, 100});
  NormalizeWeights(list);
  return PickWeighted(list);
}

std::string HeroMakWnd::DrawName(int32_t gender) {
  ZEVAppDBAcs& db = ZEVAppDBAcs::GetInstance();
  const std::vector<std::string>& names = gender == 1 ? *db.HERO_NAME_FEMALE : *db.HERO_NAME_MALE;
  // Drawn before the empty test, so an empty name list still uses up one random number and later
  // draws do not shift. With 5 names, a draw of 17 takes index 2.
  const int32_t draw = ZEVRandom::Next();
  return names.empty() ? std::string() : names[size_t(draw) % names.size()];
}

template <class Draws>
void HeroMakWnd::DrawForWindow(Draws draws) {
  // In local play, or while the local god is still planning, the draws stay consumed; otherwise
  // the state saved here is put back after them. The callback must therefore only write this
  // window's fields.
  const bool aside = screen_.Session().Settings().playMode != PlayLocal && !GetRule().IsGodPlanning(LocalGod());
  const uint32_t state = ZEVRandom::GetState();
  draws();
  if (aside) ZEVRandom::SetState(state);
}

// Setup comes first so that the window opens with its fields already filled.
void HeroMakWnd::OpenOn(uint32_t mode, uint32_t heroId) {
  Setup(mode, heroId);
  screen_.OpenWindow(*this);
}

void HeroMakWnd::Setup(uint32_t mode, uint32_t heroId) {
  Mode = mode;
  HeroId = heroId;
  if (mode == 0) {
    DrawForWindow([this] {
      // Race and job start as not chosen, which keeps the confirm button disabled until both are
      // picked.
      Race = 0;
      Job = 0;
      Gender = ZEVRandom::Next() % 2;
      Quest = ZEVRandom::Next() % 3;
      Nature = int32_t(PickEvenly(GetRule().characterNatures));
      // Must follow the gender draw, because the gender selects the name list.
      Name() = DrawName(Gender);
    });
    return;
  }
  const HeroData* hero = GetRule().FindHero(heroId);
  // For an unknown hero the fields keep their former values; CanConfirm then refuses, since it
  // looks up the same ID.
  if (!hero) return;
  Race = hero->Race;
  Job = hero->Job;
  Gender = hero->Gender;
  Quest = hero->Quest;
  Nature = hero->Character;
  Name() = hero->Name;
}

void HeroMakWnd::RandomChoice() {
  DrawForWindow([this] {
    Rule& rule = GetRule();
    const std::set<uint32_t>& filter = LocalGodRec().JobFilter;
    // The draws go in this order: race and job (none for an empty choice),
    // nature, gender, quest, name.
    std::vector<uint32_t> races;
    // Row 0 is left out because 0 means not chosen. A race qualifies when it is in play and the
    // filter holds it with at least one job.
    for (int32_t r = 1; r < int32_t(rule.races.size()); ++r)
      if (rule.races[size_t(r)].InPlay() && HasRace(filter, r)) races.push_back(uint32_t(r));
    Race = int32_t(PickEvenly(races));
    std::vector<uint32_t> jobs;
    // Jobs are matched against the race just drawn, so the pair is one the filter holds. With keys
    // 0x20001, 0x30001 and 0x30004, race 1 leaves jobs 2 and 3.
    for (int32_t j = 1; j < int32_t(rule.jobs.size()); ++j)
      if (rule.jobs[size_t(j)].InPlay() && filter.count(KeyOf(j, Race))) jobs.push_back(uint32_t(j));
    Job = int32_t(PickEvenly(jobs));
    Nature = int32_t(PickEvenly(rule.characterNatures));
    Gender = ZEVRandom::Next() % 2;
    Quest = ZEVRandom::Next() % 3;
    Name() = DrawName(Gender);
  });
}

// A job change needs an existing hero and a chosen job other than its present one; the name is not
// tested there, as it is not passed on. A new hero needs a name, a race and a job.
bool HeroMakWnd::CanConfirm() const {
  Rule& rule = GetRule();
  if (Mode == 1) {
    const HeroData* hero = rule.FindHero(HeroId);
    return hero && Job != 0 && Job != hero->Job && rule.CanChangeJob(LocalGod(), *hero);
  }
  // The name goes into the saves and the plan the peer reads.
  return !Name().empty() && ZEVDBTextReadsBack(Name()) && Race != 0 && Job != 0 && rule.CanMakeHero(LocalGod(), Race);
}

void HeroMakWnd::Refresh() {
  ZEVUI* box = Child(FindOpenUI(), kContainer);
  if (!box) return;
  Rule& rule = GetRule();
  const bool change = Mode == 1;
  SetText(Child(Child(box, kCaptionGroup), kCaption), ScreenText(change ? kTextJobChange : kTextNewHero));
  ZEVUI* edit = Child(Child(box, kNameGroup), kNameEdit);
  // The cast yields null for a missing widget as well as for one of another class, so both cases
  // skip the limit.
  if (auto* nameEdit = dynamic_cast<ZEVUIEdit*>(edit)) nameEdit->MaxLength = kNameMaxBytes;
  SetDisabled(edit, change);

  ZEVUI* race = Child(Child(box, kRaceGroup), kRaceText);
  SetText(race, Race == 0 ? ScreenText(kTextNotChosen) : RowName(rule.races, Race));
  // The row number travels with the text widget, and OnHover reads it back to build the tip.
  SetUserData(race, uint32_t(Race));
  ZEVUI* job = Child(Child(box, kJobGroup), kJobText);
  SetText(job, Job == 0 ? ScreenText(kTextNotChosen) : RowName(rule.jobs, Job));
  SetUserData(job, uint32_t(Job));
  SetText(Child(Child(box, kGenderGroup), kGenderText), ChoiceText(kTextGenders, Gender, 2));
  SetText(Child(Child(box, kQuestGroup), kQuestText), QuestKindName(Quest));
  ZEVUI* nature = Child(Child(box, kNatureGroup), kNatureText);
  SetText(nature, RowName(rule.natures, Nature));
  SetUserData(nature, uint32_t(Nature));
  // A job change has one price for all heroes, while a new hero's price depends on the race and
  // the god.
  const int32_t cost = change ? Rule::GetJobChangeCost() : rule.GetRaceMakeCost(Race, LocalGod());
  SetText(Child(Child(box, kCostGroup), kCostText), StrFormat("%d", cost));

  // The job button is missing from this list on purpose: it is the one choice open in both modes.
  for (uint32_t id : {kRaceButton, kGenderButton, kQuestButton, kNatureButton, kRandom})
    SetDisabled(FindDeep(box, id), change);
  SetDisabled(FindDeep(box, kConfirm), !CanConfirm());
}

int HeroMakWnd::OnHover(const ZEVUI* ui) {
  Rule& rule = GetRule();
  std::string& tip = Tip();
  switch (ui->ID) {
    case kRaceButton:
      return ShowTip(kTipRace);
    case kJobButton:
      return ShowTip(kTipJob);
    case kQuestButton:
      return ShowTip(kTipQuest);
    case kGenderButton:
      return ShowTip(kTipGender);
    case kNatureButton:
      return ShowTip(kTipNature);
    case kRaceText:
      RaceTip(rule, tip, int32_t(ui->UserData));
      return 1;
    case kJobText:
      JobTip(rule, tip, int32_t(ui->UserData));
      return 1;
    case kNatureText:
      NatureTip(rule, tip, int32_t(ui->UserData));
      return 1;
    case kPopupRow:
      // Rows of whichever popup is open arrive under this ID, so the row's number means a choice
      // only if ChoicePopup is the open one.
      if (Popup != &ChoicePopup) return 0;
      if (ChoicePopup.Value == kChooseRace) RaceTip(rule, tip, int32_t(ui->UserData));
      if (ChoicePopup.Value == kChooseJob) JobTip(rule, tip, int32_t(ui->UserData));
      if (ChoicePopup.Value == kChooseNature) NatureTip(rule, tip, int32_t(ui->UserData));
      return 1;
    case kCostText:
      // The row test also protects the indexing of the race table below, as Race is 0 until one is
      // chosen.
      if (Mode != 0 || !InPlayRow(rule.races, Race)) return 0;
      tip = FormatText(kFmtMakeCost, rule.GetRaceMakeCost(Race, LocalGod())) +
            StrFormat("\n%s\n", ScreenText(kTextSeparator)) +
            FormatText(kFmtCostBreakdown, *rule.races[size_t(Race)].Name, rule.races[size_t(Race)].Cost->value,
                       rule.GetHeroMakeCost(LocalGod()));
      return 1;
    default:
      return 0;
  }
}

int HeroMakWnd::OnClick(ZEVUI* ui) {
  switch (ui->ID) {
    case kCancel:
      screen_.CloseTopWindow();
      break;
    case kRaceButton:
      OpenChoice(ui, kChooseRace);
      break;
    case kJobButton:
      OpenChoice(ui, kChooseJob);
      break;
    case kGenderButton:
      OpenChoice(ui, kChooseGender);
      break;
    case kQuestButton:
      OpenChoice(ui, kChooseQuest);
      break;
    case kNatureButton:
      OpenChoice(ui, kChooseNature);
      break;
    case kPopupRow:
      if (Popup != &ChoicePopup) return 0;
      TakeChoice(ui->UserData);
      break;
    case kConfirm:
      Confirm();
      break;
    case kRandom:
      // An open race or job list was built from the old choices, so it is closed before new ones
      // are drawn.
      ClosePopup();
      RandomChoice();
      Refresh();
      break;
    default:
      return 0;
  }
  // Reached only by handled clicks; the returns inside the switch stay silent.
  PlaySound(kSoundClick);
  return 1;
}

void HeroMakWnd::OpenChoice(const ZEVUI* button, uint32_t kind) {
  // The kind first: the rows follow it as the popup opens.
  ChoicePopup.Value = kind;
  OpenPopupBeside(button, ChoicePopup);
}

void HeroMakWnd::AddChoiceRows(ListPopup& popup) {
  Rule& rule = GetRule();
  switch (popup.Value) {
    case kChooseRace:
      AddRaceRows(popup);
      break;
    case kChooseJob:
      AddJobRows(popup);
      break;
    case kChooseGender:
      for (int32_t g = 0; g < 2; ++g) popup.AddItem(ScreenText(kTextGenders + g), uint32_t(g));
      break;
    case kChooseQuest:
      for (int32_t q = 0; q < 3; ++q) popup.AddItem(ScreenText(kTextQuestKinds + q), uint32_t(q));
      break;
    // The nature choice lands here. Its rows come from the character natures alone, the same list
    // the random draws use.
    default:
      for (uint32_t n : rule.characterNatures) popup.AddItem(RowName(rule.natures, n), n);
      break;
  }
}

// Without a job, every race the filter knows is offered; with one, only races paired with it. With
// keys 0x20001 and 0x30004, job 3 leaves race 4. The first row, 0, takes the choice back, which
// widens the job list again.
void HeroMakWnd::AddRaceRows(ListPopup& popup) {
  Rule& rule = GetRule();
  const std::set<uint32_t>& filter = LocalGodRec().JobFilter;
  popup.AddItem(ScreenText(kTextNotChosen), 0);
  for (int32_t r = 1; r < int32_t(rule.races.size()); ++r)
    if (rule.races[size_t(r)].InPlay() && (Job == 0 ? HasRace(filter, r) : filter.count(KeyOf(Job, r)) != 0))
      popup.AddItem(*rule.races[size_t(r)].Name, uint32_t(r));
}

// The mirror of AddRaceRows. In a job change Race holds the hero's own race, so the list narrows
// to the jobs allowed for it.
void HeroMakWnd::AddJobRows(ListPopup& popup) {
  Rule& rule = GetRule();
  const std::set<uint32_t>& filter = LocalGodRec().JobFilter;
  popup.AddItem(ScreenText(kTextNotChosen), 0);
  for (int32_t j = 1; j < int32_t(rule.jobs.size()); ++j)
    if (rule.jobs[size_t(j)].InPlay() && (Race == 0 ? HasJob(filter, j) : filter.count(KeyOf(j, Race)) != 0))
      popup.AddItem(*rule.jobs[size_t(j)].Name, uint32_t(j));
}

void HeroMakWnd::TakeChoice(uint32_t value) {
  // The order must match the kChoose values, since the popup's Value is the index: a Value of 2
  // writes Gender.
  int32_t* fields[] = {&Race, &Job, &Gender, &Quest, &Nature};
  if (ChoicePopup.Value < std::size(fields)) *fields[ChoicePopup.Value] = int32_t(value);
  Refresh();
  ClosePopup();
}

void HeroMakWnd::Confirm() {
  Rule& rule = GetRule();
  if (Mode == 0) {
    // The hero list builds its rows from IdList, so the new hero's ID has to be added for it to
    // show up there.
    screen_.heroWnd.IdList.push_back(rule.MakeHero(LocalGod(), Name(), Race, Job, Gender, Quest, Nature));
  } else {
    rule.ChangeHeroJob(LocalGod(), HeroId, Job, false);
  }
  screen_.UpdateStatusPanel();
  screen_.CloseTopWindow();
}
