/*
 * Composes the hover texts about parties and lists of heroes, writing each into the string the
 * caller passes. The functions that take a party leave that string untouched when the party is
 * null; otherwise the old text is replaced. They print the values stored in the party and do not
 * recalculate them, so the party must be up to date, but it need not belong to the rules:
 * PartyOrgWnd passes its trial party.
 */
#include "game/screen/PartyTips.h"

#include "game/rules/InPlay.h"
#include "game/rules/Rule.h"
#include "game/screen/HeroTips.h"
#include "game/screen/ScreenText.h"

namespace {

constexpr int32_t kTextPartyBody = 327;
constexpr int32_t kTextMemberCount = 328;
constexpr int32_t kTextLeaderCharisma = 329;
constexpr int32_t kTextCharismaRule = 330;
constexpr int32_t kTextLeaderQuest = 331;
constexpr int32_t kTextHeroLine = 345;
constexpr int32_t kTextQuestKindHead = 205;
constexpr int32_t kTextMoraleHead = 217;
constexpr int32_t kTextMoraleEffects = 350;

// Copies the set into a vector, the form in which the bonus tips pass natures on.
std::vector<uint32_t> Natures(const PartyData& party) { return {party.NatureSet.begin(), party.NatureSet.end()}; }

// The leader, when the party has members and the first one exists.
const HeroData* Leader(Rule& rule, const PartyData& party) {
  // The empty check has to come first, since front() on an empty list is undefined.
  return party.Member.empty() ? nullptr : rule.FindHero(party.Member.front());
}

// T x var / 100, truncating toward zero.
int32_t TiePart(RuleConst var, int32_t tie) { return int32_t(int64_t(Rule::Const(var)) * tie / 100); }

// "\n名前：+n" for a row whose effect holds the charisma command.
template <class Row>
void AddCharismaLine(std::string& tip, const Row& row) {
  int32_t value = 0;
  // A row without the command adds nothing, while one that holds it with value 0 still gets a "+0"
  // line.
  if (ReadEffectArg(*row.Effect, kCmdCharisma, value)) tip += StrFormat("\n%s：%+d", *row.Name, value);
}

// With inPlayOnly set, IDs whose row is not in play are skipped; otherwise each ID gets a line.
template <class Table, class Ids>
void AddRowNames(std::string& tip, const Table& table, const Ids& ids, bool inPlayOnly) {
  for (const auto id : ids)
    if (!inPlayOnly || InPlay(table, id)) AddListLine(tip, RowName(table, id));
}

}  // namespace

// Shared by the party tip and the member lists, so a hero reads the same in both. Text 345 has to
// take name, level, race and job in this order.
std::string HeroLine(Rule& rule, const HeroData& hero) {
  return FormatText(kTextHeroLine, hero.Name, hero.Level, RowName(rule.races, hero.Race), RowName(rule.jobs, hero.Job));
}

void PartyTip(Rule& rule, std::string& tip, const PartyData* party) {
  if (!party) return;
  const Bonuses& b = party->Bonus;
  tip = party->Name;
  AddSeparator(tip, true);
  // The order of these thirteen values is bound to the placeholders of text 327.
  tip += FormatText(kTextPartyBody, RowName(rule.areas, party->Area), QuestKindName(party->QuestKind), party->Tie,
                    party->Member.size(), party->MemberLimit, b[BonusService], b[BonusMission], b[BonusAdventure],
                    b[BonusSupport], b[BonusInitiative], b[BonusRob], b[BonusMorale], b[BonusHeal]);
  AddSeparator(tip);
  // A member the rules cannot find gets no line, though the count above still includes him.
  for (uint32_t id : party->Member)
    if (const HeroData* hero = rule.FindHero(id)) AddLine(tip, HeroLine(rule, *hero));
  AddSeparator(tip);
  for (uint32_t id : party->Item) AddLine(tip, RowName(rule.treasures, id));
  AddSeparator(tip);
  for (const WeightedId& skill : party->SkillList)
    AddLine(tip, NameValue(RowName(rule.skills, skill.id), skill.weight));
  AddSeparator(tip);
  for (uint32_t id : party->AppellationIds) AddLine(tip, RowName(rule.appellations, id));
}

// This and the next two tips differ only in the kind they hand to BonusTip, which gets the party's
// total bonuses along with its natures.
void PartyQuestBonusTip(Rule& rule, std::string& tip, const PartyData* party) {
  if (party) BonusTip(rule, tip, BonusTipKind::Quest, party->Bonus, Natures(*party));
}

void PartyBattleBonusTip(Rule& rule, std::string& tip, const PartyData* party) {
  if (party) BonusTip(rule, tip, BonusTipKind::Battle, party->Bonus, Natures(*party));
}

void PartyMoraleHealBonusTip(Rule& rule, std::string& tip, const PartyData* party) {
  if (party) BonusTip(rule, tip, BonusTipKind::MoraleHeal, party->Bonus, Natures(*party));
}

// The heading shows the party's kind and the line below it the leader's own. Without a leader the
// old tip stays.
void PartyQuestKindTip(Rule& rule, std::string& tip, const PartyData* party) {
  const HeroData* leader = party ? Leader(rule, *party) : nullptr;
  if (!leader) return;
  tip = FormatText(kTextQuestKindHead, QuestKindName(party->QuestKind));
  AddSeparator(tip, true);
  tip += FormatText(kTextLeaderQuest, QuestKindName(leader->Quest));
}

void PartyMoraleTip(Rule&, std::string& tip, const PartyData* party) {
  if (!party) return;
  const int32_t tie = party->Tie;
  tip = FormatText(kTextMoraleHead, tie);
  AddSeparator(tip, true);
  // One constant covers all three quest bonuses, hence the same number three times. With a
  // constant of 50 and a tie of 80 each would be 80 * 50 / 100 = 40.
  const int32_t quest = TiePart(QuestTieVar, tie);
  tip += FormatText(kTextMoraleEffects, quest, quest, quest, TiePart(ForceTieVar, tie), TiePart(InitiativeTieVar, tie),
                    TiePart(RobTieVar, tie), TiePart(HealTieVar, tie));
}

// Explains the limit by its sources: the leader's charisma, then the natures and treasures that
// carry the charisma command, and last the rule with its constant.
void PartyMemberLimitTip(Rule& rule, std::string& tip, const PartyData* party) {
  const HeroData* leader = party ? Leader(rule, *party) : nullptr;
  if (!leader) return;
  tip = FormatText(kTextMemberCount, party->Member.size(), party->MemberLimit);
  AddSeparator(tip, true);
  tip += FormatText(kTextLeaderCharisma, leader->Charisma);
  AddSeparator(tip);
  // IDs index the table directly, so any beyond its end are skipped first; the treasures below are
  // treated the same way.
  for (uint32_t id : party->NatureSet)
    if (id < rule.natures.size()) AddCharismaLine(tip, rule.natures[id]);
  AddSeparator(tip);
  for (uint32_t id : party->Item)
    if (id < rule.treasures.size()) AddCharismaLine(tip, rule.treasures[id]);
  AddSeparator(tip, true);
  tip += FormatText(kTextCharismaRule, Rule::Const(ChrsMaxNumVar));
}

void PartyMemberListTip(Rule& rule, std::string& tip, const PartyData* party) {
  if (party) MemberListTip(rule, tip, party->Member);
}

// Takes bare IDs rather than a party, so PartyOrgWnd can use it for its candidates too. An empty
// list gives an empty tip, and unknown heroes are left out.
void MemberListTip(Rule& rule, std::string& tip, const std::vector<uint32_t>& heroIds) {
  tip.clear();
  for (uint32_t id : heroIds)
    if (const HeroData* hero = rule.FindHero(id)) AddListLine(tip, HeroLine(rule, *hero));
}

void PartyItemListTip(Rule& rule, std::string& tip, const PartyData* party) {
  if (!party) return;
  tip.clear();
  // Each treasure held is listed, in play or not, unlike the appellations and natures below.
  AddRowNames(tip, rule.treasures, party->Item, false);
}

void PartySkillListTip(Rule& rule, std::string& tip, const PartyData* party) {
  if (!party) return;
  tip.clear();
  // Loops here instead of using AddRowNames because each line also needs the skill's value, held
  // as the weight.
  for (const WeightedId& skill : party->SkillList)
    AddListLine(tip, NameValue(RowName(rule.skills, skill.id), skill.weight));
}

void PartyAppellationListTip(Rule& rule, std::string& tip, const PartyData* party) {
  if (!party) return;
  tip.clear();
  // If none of the rows is in play, the tip ends up empty rather than keeping its old text.
  AddRowNames(tip, rule.appellations, party->AppellationIds, true);
}

void PartyNatureListTip(Rule& rule, std::string& tip, const PartyData* party) {
  if (!party) return;
  tip.clear();
  AddRowNames(tip, rule.natures, party->NatureSet, true);
}
