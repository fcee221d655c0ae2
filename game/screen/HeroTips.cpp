/*
 * Builds the tip texts for heroes and for the bonuses they share with parties. The three hero
 * bonus functions only choose a kind and pass the hero's bonuses and natures to BonusTip, which
 * takes its heading and columns from a small table. The other tips join names and values line by
 * line, looking up rows in the rule tables.
 */
#include "game/screen/HeroTips.h"

#include <array>

#include "game/rules/InPlay.h"
#include "game/rules/Rule.h"
#include "game/rules/VectorAt.h"
#include "game/screen/ScreenText.h"

namespace {

constexpr int32_t kTextHeroBody = 324;

// The heading's text number and the bonuses shown under it; only the first count entries of kinds
// are read.
struct BonusTipLayout {
  int32_t head;
  std::array<BonusKind, 3> kinds;
  size_t count;
};

// Indexed by BonusTipKind, so the rows must keep the order of that enum. The last row repeats
// BonusMorale merely to fill the array, and its count of 2 keeps the repeat from being shown.
constexpr BonusTipLayout kBonusTips[] = {
    {381, {BonusService, BonusMission, BonusAdventure}, 3},
    {382, {BonusSupport, BonusInitiative, BonusRob}, 3},
    {383, {BonusMorale, BonusHeal, BonusMorale}, 2},
};

void AddSkillLines(Rule& rule, std::string& tip, const WeightedIdList& skills) {
  for (const WeightedId& skill : skills) AddLine(tip, NameValue(RowName(rule.skills, skill.id), skill.weight));
}

const std::string& PartyName(Rule& rule, uint32_t id) {
  const PartyData* party = rule.FindParty(id);
  return party ? party->Name : ScreenText(kTextNoParty);
}

}  // namespace

void BonusTip(Rule& rule, std::string& tip, BonusTipKind kind, const Bonuses& bonus,
              const std::vector<uint32_t>& natures) {
  const BonusTipLayout& layout = kBonusTips[static_cast<size_t>(kind)];
  const auto value = [&](size_t i) { return bonus[layout.kinds[i]]; };
  tip = layout.count == 3 ? FormatText(layout.head, value(0), value(1), value(2))
                          : FormatText(layout.head, value(0), value(1));
  AddSeparator(tip);
  for (uint32_t id : natures) {
    // Tested before the table is indexed with the ID.
    if (!InPlay(rule.natures, id)) continue;
    const NatureRec& nature = rule.natures[id];
    std::array<int32_t, 3> args{};
    bool any = false;
    for (size_t i = 0; i < layout.count; ++i) {
      // Reads the nature's share of each bonus in the heading. Shares of 0, 5 and 0 print all
      // three numbers, while a nature with only zeros gets no line; a negative share counts too.
      ReadEffectArg(*nature.Effect, kBonusCommand[layout.kinds[i]], args[i]);
      any = any || args[i] != 0;
    }
    if (!any) continue;
    if (layout.count == 3)
      tip += StrFormat("\n%s（%d／%d／%d）", *nature.Name, args[0], args[1], args[2]);
    else
      tip += StrFormat("\n%s（%d／%d）", *nature.Name, args[0], args[1]);
  }
}

void HeroTip(Rule& rule, std::string& tip, const HeroData* hero) {
  if (!hero) return;
  const Bonuses& b = hero->Bonus;
  tip = hero->Name;
  AddSeparator(tip, true);
  // The arguments have to stay in the order in which the text resource uses them.
  tip += FormatText(kTextHeroBody, RowName(rule.races, hero->Race), RowName(rule.jobs, hero->Job), hero->Age,
                    ChoiceText(kTextGenders, hero->Gender, 2), hero->Level, hero->Exp, QuestKindName(hero->Quest),
                    hero->Charisma, hero->HP, hero->MaxHP, b[BonusService], b[BonusMission], b[BonusAdventure],
                    b[BonusSupport], b[BonusInitiative], b[BonusRob], b[BonusMorale], b[BonusHeal],
                    PartyName(rule, hero->PartyId));
  AddSeparator(tip);
  // Walks the nature table from row 1, so these lines follow table order, unlike the list tip,
  // which follows NatureIds.
  for (int32_t k = 1; k < int32_t(HeroData::kNatureCount); ++k)
    if (InPlay(rule.natures, k) && ElementOr0(hero->Nature, k) != 0) AddLine(tip, *rule.natures[size_t(k)].Name);
  AddSeparator(tip);
  AddSkillLines(rule, tip, hero->SkillList);
}

// The null test has to come before the call, because the arguments already read from the hero.
void HeroQuestBonusTip(Rule& rule, std::string& tip, const HeroData* hero) {
  if (hero) BonusTip(rule, tip, BonusTipKind::Quest, hero->Bonus, hero->NatureIds);
}

void HeroBattleBonusTip(Rule& rule, std::string& tip, const HeroData* hero) {
  if (hero) BonusTip(rule, tip, BonusTipKind::Battle, hero->Bonus, hero->NatureIds);
}

void HeroMoraleHealBonusTip(Rule& rule, std::string& tip, const HeroData* hero) {
  if (hero) BonusTip(rule, tip, BonusTipKind::MoraleHeal, hero->Bonus, hero->NatureIds);
}

void HeroNatureListTip(Rule& rule, std::string& tip, const HeroData* hero) {
  if (!hero) return;
  // Cleared first because the lines are appended; a hero without natures ends up with an empty
  // tip.
  tip.clear();
  for (uint32_t id : hero->NatureIds) AddListLine(tip, RowName(rule.natures, id));
}

void HeroSkillListTip(Rule& rule, std::string& tip, const HeroData* hero) {
  if (!hero) return;
  tip.clear();
  for (const WeightedId& skill : hero->SkillList)
    AddListLine(tip, NameValue(RowName(rule.skills, skill.id), skill.weight));
}
