/*
 * Builds the text about one master-table row in a string the caller owns. Each function first
 * checks that the row is in play, then assigns the row's name, which discards the old text, and
 * appends separators, formatted resource texts and further lines. The order of the appends is
 * therefore the order of the finished text, and nothing is kept between calls.
 */
#include "game/screen/TableTips.h"

#include "game/rules/InPlay.h"
#include "game/rules/Rule.h"
#include "game/rules/VectorAt.h"
#include "game/screen/EffectDescription.h"
#include "game/screen/ScreenText.h"

namespace {

constexpr int32_t kTextMonsterBody = 325;
constexpr int32_t kTextItemType = 326;
constexpr int32_t kTextMiracleBody = 347;
constexpr int32_t kTextRaceBody = 348;
constexpr int32_t kTextAppellationNature = 371;

}  // namespace

void MonsterTip(Rule& rule, std::string& tip, int32_t monster, int32_t hitPoints) {
  // The check must stay ahead of the row access: a negative index cast to size_t would become a
  // huge subscript.
  if (!InPlay(rule.monsters, monster)) return;
  const MonsterRec& m = rule.monsters[size_t(monster)];
  tip = *m.Name;
  AddSeparator(tip, true);
  // With 7 hit points of 20 the text gets 7 and 20; with 0 passed it gets 20 and 20.
  tip += FormatText(kTextMonsterBody, m.Level->value, hitPoints != 0 ? hitPoints : m.MaxHP->value, m.MaxHP->value,
                    m.AtkCount->value, m.Heal->value);
  AddSeparator(tip);
  // Row 0 is passed over. Skills follow in table order; a value of 0 gets no line, while a
  // negative one does.
  for (int32_t k = 1; k < int32_t(rule.skills.size()); ++k) {
    const int32_t value = ElementOr0(*m.Skill, k);
    if (InPlay(rule.skills, k) && value != 0) AddLine(tip, NameValue(*rule.skills[size_t(k)].Name, value));
  }
}

void ItemTip(Rule& rule, std::string& tip, int32_t item) {
  if (!InPlay(rule.treasures, item)) return;
  const ItemRec& row = rule.treasures[size_t(item)];
  tip = *row.Name;
  AddSeparator(tip, true);
  tip += FormatText(kTextItemType, ChoiceText(kTextItemTypes, row.Type->value, 3));
  AddSeparator(tip);
  EffectDescription(rule, tip, *row.Effect);
}

void FacilityTip(Rule& rule, std::string& tip, int32_t facility) {
  if (!InPlay(rule.facilities, facility)) return;
  const FacilityRec& row = rule.facilities[size_t(facility)];
  tip = *row.Name;
  AddSeparator(tip);
  EffectDescription(rule, tip, *row.Effect);
}

void MiracleTip(Rule& rule, std::string& tip, int32_t miracle) {
  if (!InPlay(rule.miracles, miracle)) return;
  const MiracleRec& row = rule.miracles[size_t(miracle)];
  tip = *row.Name;
  AddSeparator(tip, true);
  tip += FormatText(kTextMiracleBody, row.Level->value, row.ReliPt->value);
  AddSeparator(tip);
  EffectDescription(rule, tip, *row.Effect);
}

void RaceTip(Rule& rule, std::string& tip, int32_t race) {
  if (!InPlay(rule.races, race)) return;
  const RaceRec& row = rule.races[size_t(race)];
  tip = *row.Name;
  AddSeparator(tip, true);
  // The last two numbers are midpoints of a range. The sums are taken in 64 bits so that two large
  // bounds cannot overflow, and the division drops the fraction: 10 and 15 give 12.
  tip += FormatText(kTextRaceBody, row.Religion->value, row.Cost->value,
                    int32_t((int64_t(row.CrsBonusMin->value) + row.CrsBonusMax->value) / 2),
                    int32_t((int64_t(row.RetAgeMin->value) + row.RetAgeMax->value) / 2));
}

void JobTip(Rule& rule, std::string& tip, int32_t job) {
  if (!InPlay(rule.jobs, job)) return;
  tip = *rule.jobs[size_t(job)].Name;
  AddSeparator(tip);
  // The pairs are collected first so that they can be sorted before any line is written. Only
  // weight 0 is left out here; a skill that is not in play is collected too and dropped in the
  // printing loop.
  WeightedIdList skills;
  for (int32_t s = 1; s < int32_t(rule.skills.size()); ++s)
    if (const int32_t v = Rule::GetJobSkill(job, s)) skills.push_back({uint32_t(s), v});
  SortWeightedIds(skills);
  for (const WeightedId& s : skills)
    if (InPlay(rule.skills, s.id)) AddLine(tip, NameValue(*rule.skills[s.id].Name, s.weight));
}

void GroundTip(Rule& rule, std::string& tip, int32_t ground) {
  if (!InPlay(rule.grounds, ground)) return;
  tip = *rule.grounds[size_t(ground)].Name;
  AddSeparator(tip);
  for (int32_t m = 1; m < int32_t(rule.monsters.size()); ++m) {
    const int32_t weight = Rule::GetGroundMonster(ground, m);
    // Weights are printed as stored, not scaled to a sum of 100. The full-width percent sign
    // starts no conversion, so it is not doubled.
    if (weight != 0 && InPlay(rule.monsters, m)) tip += StrFormat("\n%s：%d％", *rule.monsters[size_t(m)].Name, weight);
  }
}

void SkillTip(Rule& rule, std::string& tip, int32_t skill) {
  if (!InPlay(rule.skills, skill)) return;
  const SkillRec& row = rule.skills[size_t(skill)];
  tip = *row.Name;
  AddSeparator(tip, true);
  tip += ChoiceText(kTextSkillKinds, row.VsMonster->value, 2);
}

void NatureTip(Rule& rule, std::string& tip, int32_t nature) {
  if (!InPlay(rule.natures, nature)) return;
  const NatureRec& row = rule.natures[size_t(nature)];
  tip = *row.Name;
  AddSeparator(tip);
  EffectDescription(rule, tip, *row.Effect);
}

void AppellationTip(Rule& rule, std::string& tip, int32_t appellation) {
  if (!InPlay(rule.appellations, appellation)) return;
  const AppellationRec& row = rule.appellations[size_t(appellation)];
  // Tested before the tip is touched, so a refusal leaves the old text whole, and before the
  // nature's name is read below.
  if (!InPlay(rule.natures, row.Nature->value)) return;
  tip = *row.Name;
  AddSeparator(tip, true);
  tip += FormatText(kTextAppellationNature, *rule.natures[size_t(row.Nature->value)].Name);
  AddSeparator(tip);
  EffectDescription(rule, tip, *row.Effect);
}
