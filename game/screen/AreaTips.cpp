/*
 * Builds the tip texts that break an area's values down into their causes. Each tip function first
 * leaves on an area out of play, then overwrites the tip with a headline and appends blocks behind
 * separators. Scale and secure share AddGrowthTip and differ in the texts, constant, command and
 * numbers they pass. Lines for single facilities come from ForSidedFacilities, except that
 * AreaPowerTip uses FacilityPowerLine, whose rule for neutral facilities is wider, and AreaTip
 * asks the rule object for its list.
 */
#include "game/screen/AreaTips.h"

#include "game/rules/AlignSide.h"
#include "game/rules/InPlay.h"
#include "game/rules/Rule.h"
#include "game/screen/ScreenText.h"

namespace {

constexpr int32_t kTextAreaBody = 332;
constexpr int32_t kTextAlignHead = 333;
constexpr int32_t kTextAlignShift = 334;
constexpr int32_t kTextAreaBonuses = 335;
constexpr int32_t kTextScaleHead = 336;
constexpr int32_t kTextReliBase = 337;
constexpr int32_t kTextScaleParts = 338;
constexpr int32_t kTextSecureHead = 339;
constexpr int32_t kTextMonsterPressure = 340;
constexpr int32_t kTextSecureParts = 341;
// The same number as the detail window's kFmtReli, so that field and the first line of its tip
// share one text.
constexpr int32_t kTextReliHead = 200;
constexpr int32_t kTextReliFormula = 342;
constexpr int32_t kTextFacilityPower = 343;

// The facility kinds the area has with a side of their own, and the first
// argument of the command in the kind's effect.
template <class Visit>
void ForSidedFacilities(Rule& rule, int32_t area, int32_t command, Visit visit) {
  for (int32_t f = 1; f < int32_t(rule.facilities.size()); ++f) {
    const int32_t align = Rule::GetAreaFacility(area, f);
    int32_t value = 0;
    if (align == kNoFacility || GetAlignSide(align) == SideNeutral) continue;
    if (ReadEffectArg(*rule.facilities[size_t(f)].Effect, command, value)) visit(f, GetAlignSide(align), value);
  }
}

// What tells the scale tip from the secure tip: the texts of the three blocks, the constant
// printed as the base, and the command whose arguments are listed per facility.
struct GrowthTipTexts {
  int32_t head;
  int32_t middle;
  int32_t parts;
  RuleConst base;
  int32_t command;
};

void AddGrowthTip(Rule& rule, std::string& tip, int32_t area, const GrowthTipTexts& texts, int32_t value,
                  int32_t growth, int32_t middle, int32_t bonus, int32_t loss) {
  const int32_t areaSide = GetAlignSide(rule.GetArea(area).Align->value);
  tip = FormatText(texts.head, value, growth);
  AddSeparator(tip, true);
  tip += FormatText(texts.middle, middle);
  AddSeparator(tip, true);
  tip += FormatText(texts.parts, Rule::Const(texts.base), bonus, loss);
  ForSidedFacilities(rule, area, texts.command, [&](int32_t f, int32_t side, int32_t x) {
    // Only facilities on the area's own side are listed. A neutral area therefore lists none,
    // because ForSidedFacilities has already dropped the neutral ones.
    if (side == areaSide) tip += StrFormat("\n%s：%+d", *rule.facilities[size_t(f)].Name, x);
  });
}

}  // namespace

int32_t GodSide(Rule& rule, int32_t god) { return GetAlignSide(rule.GetGod(god).Align->value); }

int32_t SeenFrom(Rule& rule, int32_t god, int32_t value) {
  const int32_t align = rule.GetGod(god).Align->value;
  // For a value of -40, a god of Align -100 sees 40, one of Align 100 sees -40 and one of Align 0
  // sees 0.
  return align > 0 ? value : align < 0 ? -value : 0;
}

void AreaTip(Rule& rule, std::string& tip, int32_t localGod, int32_t area) {
  if (!InPlay(rule.areas, area)) return;
  AreaRec& a = rule.areas[size_t(area)];
  const int32_t align = a.Align->value;
  tip = *a.Name;
  AddSeparator(tip, true);
  tip +=
      FormatText(kTextAreaBody, SideName(align), SeenFrom(rule, localGod, align), RowName(rule.races, a.Race->value),
                 RowName(rule.grounds, a.Ground->value), NameOrNone(rule.treasures, a.Item->value), a.Scale->value,
                 a.ScaleGrowth, a.Secure->value, a.SecureGrowth, a.ReliYield, a.FacilityPower[1], a.FacilityPower[2]);
  AddSeparator(tip);
  WeightedIdList facilities;
  rule.ListAreaFacilities(facilities, area, GodSide(rule, localGod));
  for (const WeightedId& f : facilities)
    tip += StrFormat("\n%s：%s", RowName(rule.facilities, f.id), SideName(Rule::GetAreaFacility(area, int32_t(f.id))));
  if (InPlay(rule.monsters, a.MonsterID->value)) {
    AddSeparator(tip);
    AddLine(tip, RowName(rule.monsters, a.MonsterID->value));
  }
}

void AreaAlignTip(Rule& rule, std::string& tip, int32_t localGod, int32_t area) {
  if (!InPlay(rule.areas, area)) return;
  const int32_t align = rule.areas[size_t(area)].Align->value;
  const int32_t ownSide = GodSide(rule, localGod);
  tip = FormatText(kTextAlignHead, SideName(align), SeenFrom(rule, localGod, align));
  AddSeparator(tip, true);
  tip += FormatText(kTextAlignShift, SeenFrom(rule, localGod, rule.GetAreaAlignShift(area)));
  ForSidedFacilities(rule, area, kCmdAlign, [&](int32_t f, int32_t side, int32_t x) {
    // The argument counts for the local side and against it otherwise: 5 prints as +5 on an own
    // facility and as -5 on an opposing one.
    tip += StrFormat("\n%s：%+d", *rule.facilities[size_t(f)].Name, side == ownSide ? x : -x);
  });
  AddSeparator(tip, true);
  int64_t strength = 0;
  // Strength stays 0 unless the area is on the local god's side, which makes the three bonuses
  // below 0 as well. It is the size of Align, widened before the negation and the multiplication
  // so that neither overflows 32 bits.
  if (ownSide == GetAlignSide(align)) strength = align < 0 ? -int64_t(align) : align;
  // Align -60 with a constant of 25 gives 60 * 25 / 100 = 15; fractions are cut off.
  const auto part = [&](RuleConst var) { return int32_t(strength * Rule::Const(var) / 100); };
  tip += FormatText(kTextAreaBonuses, part(SupportEffAreaVar), part(InitiativeEffAreaVar), part(RobEffAreaVar),
                    rule.GetHealRate(area, rule.GetGod(localGod).ID->value));
}

void AreaScaleTip(Rule& rule, std::string& tip, int32_t area) {
  if (!InPlay(rule.areas, area)) return;
  const AreaRec& a = rule.areas[size_t(area)];
  AddGrowthTip(rule, tip, area, {kTextScaleHead, kTextReliBase, kTextScaleParts, BaseScaleUp, kCmdScale},
               a.Scale->value, a.ScaleGrowth, rule.GetAreaReliPtBase(area), rule.GetAreaScaleBonus(area),
               rule.GetAreaScaleMonsterLoss(area));
}

void AreaSecureTip(Rule& rule, std::string& tip, int32_t area) {
  if (!InPlay(rule.areas, area)) return;
  const AreaRec& a = rule.areas[size_t(area)];
  AddGrowthTip(rule, tip, area, {kTextSecureHead, kTextMonsterPressure, kTextSecureParts, BaseSecureUp, kCmdSecure},
               a.Secure->value, a.SecureGrowth, a.MonsterPressure, rule.GetAreaSecureBonus(area),
               rule.GetAreaSecureMonsterLoss(area));
}

void AreaReliTip(Rule& rule, std::string& tip, int32_t area) {
  if (!InPlay(rule.areas, area)) return;
  const AreaRec& a = rule.areas[size_t(area)];
  const int32_t align = a.Align->value;
  const int32_t race = a.Race->value;
  tip = FormatText(kTextReliHead, a.ReliYield);
  AddSeparator(tip, true);
  // The second argument is the size of Align whatever its sign; the last is 100 on a sided area
  // and 0 on a neutral one.
  tip += FormatText(kTextReliFormula, rule.GetAreaReliPtBase(area), align < 0 ? -align : align,
                    rule.GetRace(race).Religion->value, SideName(align), GetAlignSide(align) != SideNeutral ? 100 : 0);
}

bool FacilityPowerLine(Rule& rule, int32_t area, int32_t facility, int32_t ownSide, std::string& line, bool& own) {
  const int32_t align = Rule::GetAreaFacility(area, facility);
  int32_t x = 0;
  if (!InPlay(rule.facilities, facility) || align == kNoFacility || align == 0) return false;
  if (!ReadEffectArg(*rule.facilities[size_t(facility)].Effect, kCmdPower, x)) return false;
  // own and line are set only once nothing can fail any more, so after a false result they still
  // hold the values of an earlier call.
  own = GetAlignSide(align) == ownSide;
  line = StrFormat("\n%s（%s）：%+d", *rule.facilities[size_t(facility)].Name, *rule.GetArea(area).Name, own ? x : -x);
  return true;
}

void AreaPowerTip(Rule& rule, std::string& tip, int32_t localGod, int32_t area) {
  if (!InPlay(rule.areas, area)) return;
  const AreaRec& a = rule.areas[size_t(area)];
  tip = FormatText(kTextFacilityPower, *rule.GetGod(1).Name, a.FacilityPower[1]);
  tip += '\n';
  tip += FormatText(kTextFacilityPower, *rule.GetGod(2).Name, a.FacilityPower[2]);
  // With this option set the tip ends after the two gods' totals.
  if (rule.options & kOptionNoFacilityPower) return;
  AddSeparator(tip);
  const int32_t ownSide = GodSide(rule, localGod);
  std::string line;
  bool own = false;
  for (int32_t f = 1; f < int32_t(rule.facilities.size()); ++f)
    if (FacilityPowerLine(rule, area, f, ownSide, line, own)) tip += line;
}
