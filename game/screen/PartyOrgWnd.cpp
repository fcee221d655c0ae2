/*
 * Gathers heroes into a party and shows what it would be worth before anything is committed. Two
 * ID lists, Members and Candidates, carry the state: Setup fills them, clicks and
 * AutoSelectMembers move heroes between them, and Refresh redraws the window from them. TrialParty
 * has the rules compute the bonuses and member limit of a member list, and the value texts, button
 * states, hover tips and automatic scores all read such a trial. The choice stays in the window
 * until Confirm hands name and members to the rules.
 */
#include "game/screen/PartyOrgWnd.h"

#include <algorithm>
#include <limits>

#include "engine/db/ZEVDBTextCheck.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUICheck.h"
#include "engine/ui/ZEVUIEdit.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "game/screen/HeroTips.h"
#include "game/screen/Interface.h"
#include "game/screen/ListSortKeys.h"
#include "game/screen/PartyTips.h"
#include "game/screen/ScreenText.h"

namespace {

enum : uint32_t {
  kContainer = 310,
  kSortButton = 312,
  kColumnButton = 313,
  kCloseButton = 314,
  kNameGroup = 317,
  kNameEdit = 318,
  kQuestGroup = 319,
  kQuestText = 320,
  kCountGroup = 321,
  kCountText = 322,
  kQuestBonusGroup = 323,
  kQuestBonusText = 324,
  kBattleBonusGroup = 325,
  kBattleBonusText = 326,
  kMoraleHealGroup = 327,
  kMoraleHealText = 328,
  kMemberHeader = 329,
  kLeaderSlot = 330,
  kMemberHeader2 = 338,
  kMemberList = 339,
  kCandidateHeader = 340,
  kCandidateList = 341,
  kTickList = 343,
  kConfirm = 344,
  kCancel = 345,
  kAuto = 346,
  kMemberRow = 50,
  kCandidateRow = 51,
  kTickRow = 52,
  kTickHeaderRow = 53,
  kTick = 361,
  kTickCaption = 362,
  kTickHeader = 363,
  kRemoveLeader = 332,
  kLeaderHero = 334,
  kRemoveMember = 348,
  kMemberHero = 350,
  kAddCandidate = 355,
  kCandidateHero = 357,
};

// The widgets of a hero slot, by slot kind: the gauge group, its button and
// bar, the hero group and its name, level and column texts.
struct SlotIds {
  uint32_t gauge, button, bar, hero, name, level, column;
};
// Indexed by kSlotLeader, kSlotMember and kSlotCandidate, so the rows must stay in that order.
constexpr SlotIds kSlots[] = {
    {331, kRemoveLeader, 333, kLeaderHero, 335, 336, 337},
    {347, kRemoveMember, 349, kMemberHero, 351, 352, 353},
    {354, kAddCandidate, 356, kCandidateHero, 358, 359, 360},
};

enum : int32_t {
  kFmtLevel = 210,
  // A base to which the god's ID is added: the god with ID 2 gets text 189.
  kFirstPartyName = 187,
  kTextSkillsHeader = 96,
  kTextQuestsHeader = 100,
  kTextPartyName = 146,
  kTipAdd = 311,
  kTipRemove = 312,
};

// The ticks' user data: the kind in the high half, the index in the low.
constexpr uint32_t kTickQuest = 0x10000;
// Skill 5 is stored as 0x20005, so one click case can serve both kinds of tick.
constexpr uint32_t kTickSkill = 0x20000;
constexpr uint32_t kNameMaxBytes = 20;
// Must not exceed the size of QuestFlags, which is indexed up to it.
constexpr int32_t kQuestKinds = 3;

// Keeps the order of the remaining IDs, so the leader stays first when another member goes; an
// absent ID changes nothing.
void Remove(std::vector<uint32_t>& list, uint32_t id) {
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

bool Contains(const std::vector<uint32_t>& list, uint32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// A skill beyond the end of the hero's list counts as 0.
int32_t SkillOf(const HeroData& hero, int32_t s) { return size_t(s) < hero.Skill.size() ? hero.Skill[size_t(s)] : 0; }

// Each product is divided on its own; 64 bits, since hit points reach 99999999.
int64_t Part(int64_t value, int64_t weight) { return value * weight / 100; }

}  // namespace

PartyOrgWnd::PartyOrgWnd(Interface& screen)
    : BaseWnd(screen, kModel,
              {.close = kCloseButton, .sort = kSortButton, .column = kColumnButton, .nameEdit = kNameEdit}),
      SortPopup(screen.GetRule()) {}

// The reference is to the resource text itself, so assigning to it changes text 146 for every
// reader, not just for this window.
std::string& PartyOrgWnd::Name() { return ZEVRscMng::GetInstance().GetText(kTextPartyName); }

void PartyOrgWnd::OpenOn(uint32_t mode, uint32_t id) {
  Setup(mode, id);
  screen_.OpenWindow(*this);
}

void PartyOrgWnd::Setup(uint32_t mode, uint32_t id) {
  Rule& rule = GetRule();
  Mode = mode;
  PartyId = id;
  QuestFlags = {};
  SkillFlags = {};
  if (mode == 0) {
    const GodRec& god = LocalGodRec();
    PartyId = 0;
    // The number counts from the god's own ID base: with base 100 and a peeked ID of 104 the name
    // gets 5. Signed 64-bit arithmetic keeps the unsigned IDs from wrapping.
    Name() = FormatText(kFirstPartyName + god.ID->value,
                        int64_t(rule.PeekPartyId(god.Align->value)) + 1 - int64_t(god.partyIdBase));
    Members.clear();
  } else if (const PartyData* party = rule.FindParty(id)) {
    Name() = party->Name;
    // A copy, so edits in the window leave the party's own list alone until Confirm.
    Members = party->Member;
  }
  Candidates.clear();
  // Asking for no party also leaves out the heroes of the party being reorganised. They are in
  // Members already, and a hero must not stand in both lists.
  for (const auto& hero : rule.heroes)
    if (hero && GetAlignSide(hero->Align) == LocalSide() && hero->PartyId == 0 && hero->HP > 0)
      Candidates.push_back(hero->ID);
}

PartyData PartyOrgWnd::TrialParty(const std::vector<uint32_t>& members) const {
  Rule& rule = GetRule();
  PartyData trial;
  trial.Member = members;
  // Only a reorganised party has something to lend. It has to be copied in before RecalcParty, or
  // the computed values would leave it out.
  if (const PartyData* party = Mode == 1 ? rule.FindParty(PartyId) : nullptr) {
    trial.Item = party->Item;
    trial.Miracle = party->Miracle;
    trial.Appellation = party->Appellation;
  }
  rule.RecalcParty(&trial);
  return trial;
}

int PartyOrgWnd::SetMemberSlot(ZEVUI* container, uint32_t heroId, uint32_t kind) {
  const HeroData* hero = GetRule().FindHero(heroId);
  if (container) container->SetState(kUIVisible, hero != nullptr);
  // Without a container the call only tells whether the hero exists.
  if (!hero || !container || kind >= std::size(kSlots)) return hero ? 1 : 0;
  const SlotIds& ids = kSlots[kind];
  ZEVUI* gauge = Child(container, ids.gauge);
  ValueGauge(gauge, ids.bar, hero->HP, hero->MaxHP);
  // The button and the hero group both carry the hero's ID, because OnClick and OnHover receive
  // nothing but the widget and read the hero from its user data.
  SetUserData(Child(gauge, ids.button), heroId);
  ZEVUI* group = Child(container, ids.hero);
  SetUserData(group, heroId);
  std::string column;
  HeroSubListText(GetRule(), ColumnPopup, column, *hero);
  const std::pair<uint32_t, std::string> texts[] = {
      {ids.name, hero->Name}, {ids.level, FormatText(kFmtLevel, hero->Level)}, {ids.column, column}};
  for (const auto& [id, text] : texts) {
    ZEVUI* widget = Child(group, id);
    SetText(widget, text);
    // The handlers know the hero group, not the texts inside it, so the texts leave the mouse to
    // the group.
    ClearHit(widget);
  }
  return 1;
}

// Does not redraw; the callers refresh once their own changes are done. The order of the appended
// IDs does not matter, since FillCandidates sorts the list again.
void PartyOrgWnd::ClearMembers() {
  Candidates.insert(Candidates.end(), Members.begin(), Members.end());
  Members.clear();
}

// The rules must still know the hero when this is called. Losing the leader breaks up the whole
// choice: the others return to the candidates and the dropped hero goes to neither list. A plain
// member or a candidate is just taken out. With the window closed the lists still change, as
// Refresh then does nothing.
void PartyOrgWnd::DropHero(uint32_t heroId) {
  if (!GetRule().FindHero(heroId)) return;
  if (!Members.empty() && Members.front() == heroId) {
    Candidates.insert(Candidates.end(), Members.begin() + 1, Members.end());
    Members.clear();
  } else if (Contains(Members, heroId)) {
    Remove(Members, heroId);
  } else if (Contains(Candidates, heroId)) {
    Remove(Candidates, heroId);
  } else {
    return;
  }
  Refresh();
}

// The trial has to be built from the current Members, because its limit is compared with their
// number: four members under a limit of 3 are refused, three are accepted.
bool PartyOrgWnd::CanConfirm(const PartyData& trial) const {
  Rule& rule = GetRule();
  if (Members.empty() || trial.MemberLimit < int32_t(Members.size())) return false;
  // The name goes into the saves and the plan the peer reads.
  if (Name().empty() || !ZEVDBTextReadsBack(Name())) return false;
  if (Mode == 0) return rule.CanMakeParty(LocalGod(), int32_t(screen_.SelectedArea));
  const PartyData* party = rule.FindParty(PartyId);
  return party && rule.CanReorgParty(LocalGod(), *party);
}

// Has to follow each change to the lists, since the widgets hold copies of the hero IDs. One trial
// serves all the fill steps, so the values, the disabled add buttons and the confirm button agree
// with each other.
void PartyOrgWnd::Refresh() {
  ZEVUI* box = Child(FindOpenUI(), kContainer);
  if (!box) return;
  const PartyData trial = TrialParty(Members);
  if (auto* edit = dynamic_cast<ZEVUIEdit*>(Child(FindDeep(box, kNameGroup), kNameEdit)))
    edit->MaxLength = kNameMaxBytes;
  FillValues(box, trial);
  FillMembers(box);
  FillCandidates(FindDeep(box, kCandidateList), trial);
  FillTicks(FindDeep(box, kTickList));
  SetDisabled(FindDeep(box, kConfirm), !CanConfirm(trial));
}

// A group's text is looked up as the group's ID plus one, as with 319 and 320, so those pairs in
// the enum must stay adjacent.
void PartyOrgWnd::FillValues(ZEVUI* box, const PartyData& t) {
  const Bonuses& b = t.Bonus;
  const std::pair<uint32_t, std::string> texts[] = {
      {kQuestGroup, Members.empty() ? ScreenText(kTextNone) : QuestKindName(t.QuestKind)},
      {kCountGroup, StrFormat("%d／%d", int32_t(Members.size()), t.MemberLimit)},
      {kQuestBonusGroup, StrFormat("%d／%d／%d", b[BonusService], b[BonusMission], b[BonusAdventure])},
      {kBattleBonusGroup, StrFormat("%d／%d／%d", b[BonusSupport], b[BonusInitiative], b[BonusRob])},
      {kMoraleHealGroup, StrFormat("%d／%d", b[BonusMorale], b[BonusHeal])},
  };
  // Each value is the one text inside its group.
  for (const auto& [group, text] : texts) SetText(Child(FindDeep(box, group), group + 1), text);
}

void PartyOrgWnd::FillMembers(ZEVUI* box) {
  ZEVUI* leader = FindDeep(box, kLeaderSlot);
  SetMemberSlot(leader, Members.empty() ? 0 : Members.front(), kSlotLeader);
  // A reorganised party keeps its leader, so the button that would empty the party is off in mode
  // 1.
  SetDisabled(Child(Child(leader, kSlots[kSlotLeader].gauge), kRemoveLeader), Mode == 1);
  ZEVUI* list = FindDeep(box, kMemberList);
  ClearRows(list, {kMemberRow});
  // Starts at 1 because the leader has a slot of its own; with no members the loop does not run.
  for (size_t i = 1; i < Members.size(); ++i) SetMemberSlot(AddRow(list, kMemberRow), Members[i], kSlotMember);
  FinishRows(list);
}

void PartyOrgWnd::FillCandidates(ZEVUI* list, const PartyData& trial) {
  ClearRows(list, {kCandidateRow});
  std::vector<HeroData*> heroes;
  GetRule().HeroesFromIds(heroes, Candidates);
  SortHeroList(SortPopup, heroes);
  // Rewritten in sorted order, so the header's tip and the hero window opened from a row follow
  // the order of the rows.
  Candidates.clear();
  // An empty party never counts as full, so a leader can be added whatever limit the empty trial
  // has. With a limit of 4, the fourth member turns the add buttons off.
  const bool full = !Members.empty() && int32_t(Members.size()) >= trial.MemberLimit;
  for (const HeroData* hero : heroes) {
    Candidates.push_back(hero->ID);
    ZEVUI* row = AddRow(list, kCandidateRow);
    SetMemberSlot(row, hero->ID, kSlotCandidate);
    SetDisabled(Child(Child(row, kSlots[kSlotCandidate].gauge), kAddCandidate), full);
  }
  FinishRows(list);
}

void PartyOrgWnd::FillTicks(ZEVUI* list) {
  Rule& rule = GetRule();
  ClearRows(list, {kTickHeaderRow, kTickRow});
  const auto addHeader = [&](int32_t textNo) {
    SetText(Child(AddRow(list, kTickHeaderRow), kTickHeader), ScreenText(textNo));
  };
  const auto addTick = [&](uint32_t checked, uint32_t data, const std::string& caption) {
    ZEVUI* row = AddRow(list, kTickRow);
    if (auto* tick = dynamic_cast<ZEVUICheck*>(Child(row, kTick))) {
      tick->Checked = checked;
      tick->UserData = data;
    }
    SetText(Child(row, kTickCaption), caption);
  };
  addHeader(kTextQuestsHeader);
  for (int32_t k = 0; k < kQuestKinds; ++k) addTick(QuestFlags[size_t(k)], kTickQuest + uint32_t(k), QuestKindName(k));
  addHeader(kTextSkillsHeader);
  // Bounded by the flag array as well as by the table, since the same index reads both.
  for (int32_t s = 1; s < kSkillKinds && size_t(s) < rule.skills.size(); ++s)
    if (rule.skills[size_t(s)].InPlay())
      addTick(SkillFlags[size_t(s)], kTickSkill + uint32_t(s), *rule.skills[size_t(s)].Name);
  FinishRows(list);
}

// Rates the hero by building the party that would include him. The first pick is judged as a
// leader, by quest kind, charisma and hit points; later picks mainly by what they add to the
// members already chosen. The limit is the grown party's, so a hero who changes it is measured
// against the new one.
bool PartyOrgWnd::ScoreCandidate(const HeroData& hero, const PartyData& trial,
                                 const std::array<int32_t, kSkillKinds>& best, int32_t& score) const {
  std::vector<uint32_t> members = Members;
  members.push_back(hero.ID);
  const PartyData grown = TrialParty(members);
  if (grown.MemberLimit < int32_t(members.size())) return false;
  const bool leader = Members.empty();
  int64_t sum = 0;
  // Each ticked kind counts on its own: with kinds 0 and 2 ticked, a hero of kind 0 gets 1000 -
  // 1000 = 0 and one of kind 1 gets -2000. Without ticks nothing is added.
  if (leader)
    for (int32_t k = 0; k < kQuestKinds; ++k)
      if (QuestFlags[size_t(k)]) sum += hero.Quest == k ? 1000 : -1000;
  // Charisma 80 is worth 120 for a leader but only 8 for a further member.
  sum += Part(hero.Charisma, leader ? 150 : 10);
  sum += Part(hero.MaxHP, leader ? 150 : 50);
  for (int32_t s = 1; s < kSkillKinds; ++s) {
    const int32_t value = SkillOf(hero, s);
    int64_t weight = SkillFlags[size_t(s)] ? 100 : 10;
    // Beating the members' best raises the weight by one and a half times the margin. Value 60
    // against a best of 40, unticked: the weight is 10 + 30 = 40 and the skill gives 24 instead of
    // 6.
    if (!leader && value > best[size_t(s)]) weight += Part(value - best[size_t(s)], 150);
    sum += Part(value, weight);
  }
  // Differences between the grown and the present party, so a hero who lowers a bonus loses
  // points. A quest bonus 20 higher gives 60 when its kind is ticked, else 20; one more place in
  // the limit gives 10.
  if (!leader) {
    const int32_t kind = grown.QuestKind;
    const bool ticked = kind >= 0 && kind < kQuestKinds && QuestFlags[size_t(kind)];
    if (kind >= 0 && kind < kQuestKinds)
      sum += Part(grown.Bonus[size_t(kind)] - trial.Bonus[size_t(kind)], ticked ? 300 : 100);
    for (BonusKind b : {BonusSupport, BonusInitiative, BonusRob, BonusMorale, BonusHeal})
      sum += Part(grown.Bonus[b] - trial.Bonus[b], 100);
    sum += Part(grown.MemberLimit - trial.MemberLimit, 1000);
  }
  // Plain narrowing could turn a huge sum negative, and AutoSelectMembers would then pass over its
  // best candidate.
  score = int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  return true;
}

// Starts afresh and adds the best-scoring candidate one at a time. Limit, bonuses and best skills
// are worked out again on each pass because each new member changes them. It ends when the
// candidates run out, the party is full, nobody fits or the best score is not positive.
void PartyOrgWnd::AutoSelectMembers() {
  Rule& rule = GetRule();
  if (Mode == 0 || Members.empty()) {
    ClearMembers();
  } else {
    // A reorganised party keeps its leader.
    const uint32_t leader = Members.front();
    ClearMembers();
    Members = {leader};
    // ClearMembers has just put the leader among the candidates; left there, he could be picked a
    // second time.
    Remove(Candidates, leader);
  }
  while (!Candidates.empty()) {
    const PartyData trial = TrialParty(Members);
    if (!Members.empty() && trial.MemberLimit <= int32_t(Members.size())) break;
    std::array<int32_t, kSkillKinds> best{};
    for (uint32_t id : Members)
      if (const HeroData* member = rule.FindHero(id))
        for (int32_t s = 1; s < kSkillKinds; ++s) best[size_t(s)] = std::max(best[size_t(s)], SkillOf(*member, s));
    WeightedIdList scores;
    for (uint32_t id : Candidates) {
      const HeroData* hero = rule.FindHero(id);
      int32_t score = 0;
      if (hero && ScoreCandidate(*hero, trial, best, score)) scores.push_back({id, score});
    }
    if (scores.empty()) break;
    SortWeightedIds(scores);
    // The front is taken as the best, so the sort must put the highest weight first. Stopping at 0
    // can leave the party below its limit, or without a leader when ticked quest kinds push each
    // score down.
    if (scores.front().weight <= 0) break;
    Members.push_back(scores.front().id);
    Remove(Candidates, scores.front().id);
  }
  Refresh();
}

// Relies on Refresh having disabled the button whenever CanConfirm says no. If the party to
// reorganise no longer exists, the window just closes.
void PartyOrgWnd::Confirm() {
  Rule& rule = GetRule();
  if (Mode == 0) {
    rule.MakeParty(LocalGod(), int32_t(screen_.SelectedArea), Name(), Members);
    screen_.UpdateMapColor();
    screen_.UpdateStatusPanel();
  } else if (rule.FindParty(PartyId)) {
    rule.ReorgParty(PartyId, Name(), Members);
  }
  screen_.CloseTopWindow();
}

int PartyOrgWnd::OnHover(const ZEVUI* ui) {
  Rule& rule = GetRule();
  std::string& tip = Tip();
  switch (ui->ID) {
    case kRemoveLeader:
    case kRemoveMember:
      return ShowTip(kTipRemove);
    case kAddCandidate:
      return ShowTip(kTipAdd);
    case kLeaderHero:
    case kMemberHero:
    case kCandidateHero:
      HeroTip(rule, tip, rule.FindHero(ui->UserData));
      return 1;
    case kCandidateHeader:
      MemberListTip(rule, tip, Candidates);
      return 1;
    default:
      break;
  }
  // Built only after the first switch, so pointing at a hero or a button costs no recalculation.
  const PartyData trial = TrialParty(Members);
  switch (ui->ID) {
    case kQuestText:
      PartyQuestKindTip(rule, tip, &trial);
      return 1;
    case kCountText:
      PartyMemberLimitTip(rule, tip, &trial);
      return 1;
    case kQuestBonusText:
      PartyQuestBonusTip(rule, tip, &trial);
      return 1;
    case kBattleBonusText:
      PartyBattleBonusTip(rule, tip, &trial);
      return 1;
    case kMoraleHealText:
      PartyMoraleHealBonusTip(rule, tip, &trial);
      return 1;
    case kMemberHeader:
    case kMemberHeader2:
      PartyMemberListTip(rule, tip, &trial);
      return 1;
    default:
      return 0;
  }
}

int PartyOrgWnd::OnClick(ZEVUI* ui) {
  switch (ui->ID) {
    case kCancel:
      screen_.CloseTopWindow();
      break;
    case kConfirm:
      Confirm();
      break;
    case kAuto:
      AutoSelectMembers();
      break;
    case kAddCandidate:
      // The user data is read before Refresh, which rebuilds the rows, the clicked one included.
      // Into an empty list the hero goes as leader.
      Members.push_back(ui->UserData);
      Remove(Candidates, ui->UserData);
      Refresh();
      break;
    case kRemoveMember:
      Remove(Members, ui->UserData);
      Candidates.push_back(ui->UserData);
      Refresh();
      break;
    case kRemoveLeader:
      // No other member moves up: without its leader the party is emptied.
      ClearMembers();
      Refresh();
      break;
    case kLeaderHero:
    case kMemberHero:
    case kCandidateHero:
      screen_.heroDtlWnd.OpenOn(ui->ID == kCandidateHero ? Candidates : Members, ui->UserData);
      break;
    case kTick: {
      const uint32_t index = ui->UserData & 0xFFFF;
      // Flips between 0 and 1 after checking the index against the array. Nothing is redrawn, as
      // the flags matter only to the next automatic choice.
      if ((ui->UserData >> 16) == (kTickQuest >> 16) && index < QuestFlags.size()) QuestFlags[index] ^= 1;
      if ((ui->UserData >> 16) == (kTickSkill >> 16) && index < SkillFlags.size()) SkillFlags[index] ^= 1;
      break;
    }
    default:
      return OnSortOrColumnClick(ui, &SortPopup, ColumnPopup, PopupKind);
  }
  PlaySound(kSoundClick);
  return 1;
}
