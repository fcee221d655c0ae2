/*
 * Writes the tool tip for the main screen widget under the pointer. MainScreenTip sorts the widget
 * IDs into ranges and derives from an ID which text, side or god value is wanted, then hands over
 * to one of the builders. A builder first replaces the tip and then appends its sections with
 * separators between them. An ID outside the ranges, a marker on an unknown area or an empty
 * warning leaves the tip untouched.
 */
#include "game/screen/MainScreenTips.h"

#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/AreaTips.h"
#include "game/screen/PartyTips.h"
#include "game/screen/ScreenText.h"

namespace {

enum : int32_t {
  kTextCommandTips = 288,  // 288 to 296, the command buttons 117 to 125
  kTextTurn = 192,
  kTextTurnsLeft = 314,
  kTextPower = 193,
  kTextPowerShift = 315,
  kTextLevel = 316,
  kTextPartyPtMax = 317,
  kTextMiracleLevel = 318,
  kTextReliPt = 319,
  kTextIncome = 320,
  kTextPartyPt = 321,
  kTextPartyPtGain = 322,
  kTextGodLevel = 323,
  kTextMarker = 344,
};

// The status panel's god values: 101 to 106 the local god, 108 to 113 the
// rival, in pairs of label and value.
enum GodValue : uint32_t { kPartyPt, kReliPt, kLevel };

constexpr uint32_t kChipId = 14, kMarker1Id = 16, kMarker2Id = 17, kWarningId = 20;

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

// Goes through the god's alignment to find its opponent, so nothing here relies on a fixed pairing
// of god numbers.
int32_t RivalOf(Rule& rule, int32_t god) { return rule.GetRivalGodOfAlign(rule.GetGod(god).Align->value).ID->value; }

void MarkerTip(Rule& rule, std::string& tip, uint32_t area, int32_t side) {
  if (area >= rule.areas.size()) return;
  tip = ScreenText(kTextMarker);
  AddSeparator(tip);
  for (uint32_t id : rule.areas[area].PartyIds) {
    const PartyData* party = rule.FindParty(id);
    // One area can hold parties of both sides, and its two markers share the same party list; the
    // side test gives each marker its own part. IDs that find no party are passed over.
    if (!party || GetAlignSide(party->Align) != side) continue;
    tip += StrFormat("\n%s（%s）", party->Name, QuestKindName(party->QuestKind));
    for (uint32_t member : party->Member)
      if (const HeroData* hero = rule.FindHero(member)) tip += "\n・" + HeroLine(rule, *hero);
  }
}

void PowerTip(Rule& rule, std::string& tip, int32_t god) {
  tip = FormatText(kTextPower, SeenFrom(rule, god, World().Power->value));
  AddSeparator(tip, true);
  // The own shift minus the rival's: 30 against 12 shows 18, and the number is negative when the
  // rival shifted more.
  tip += FormatText(kTextPowerShift, rule.GetGod(god).PowerShift - rule.GetGod(RivalOf(rule, god)).PowerShift);
  AddSeparator(tip);
  // With this option the tip ends here, without the lines for the facilities.
  if (rule.options & kOptionNoFacilityPower) return;
  const int32_t ownSide = GodSide(rule, god);
  std::string line;
  // Set by FacilityPowerLine together with `line`. Both are read only after it returned true, and
  // since `own` has one value per facility, a line is added in just one of the two passes.
  bool own = false;
  // The own side's facilities first, then the others.
  for (const bool ownPass : {true, false})
    for (int32_t a = 1; a < int32_t(rule.areas.size()); ++a) {
      if (!rule.areas[size_t(a)].InPlay()) continue;
      for (int32_t f = 1; f < int32_t(rule.facilities.size()); ++f)
        if (FacilityPowerLine(rule, a, f, ownSide, line, own) && own == ownPass) tip += line;
    }
}

void GodPointsTip(Rule& rule, std::string& tip, int32_t god, uint32_t kind) {
  const GodRec& g = rule.GetGod(god);
  if (kind == kPartyPt) {
    tip = FormatText(kTextPartyPt, *g.Name, g.PartyPt->value);
    AddSeparator(tip, true);
    tip += FormatText(kTextPartyPtGain, rule.GetPartyPtMax(god), rule.GetPartyPtGain(god));
    AddSeparator(tip, true);
    tip += FormatText(kTextGodLevel, g.Level->value);
    return;
  }
  if (kind == kReliPt) {
    tip = FormatText(kTextReliPt, *g.Name, g.ReliPt->value);
    AddSeparator(tip, true);
    tip += FormatText(kTextIncome, g.Income, g.Upkeep);
    return;
  }
  // Reached by kLevel, and by a kind that matches neither of the tests above.
  tip = FormatText(kTextLevel, *g.Name, g.Level->value);
  AddSeparator(tip, true);
  tip += FormatText(kTextPartyPtMax, rule.GetPartyPtMax(god));
  AddSeparator(tip);
  const int32_t side = GetAlignSide(g.Align->value);
  // Goes level by level rather than by table order, so the miracles come out grouped, from level 1
  // up to the god's own level.
  for (int32_t level = 1; level <= g.Level->value; ++level) {
    bool heading = false;
    for (int32_t m = 1; m < int32_t(rule.miracles.size()); ++m) {
      const MiracleRec& miracle = rule.miracles[size_t(m)];
      const int32_t align = miracle.Align->value;
      // Alignment 0 belongs to both sides and passes without the side test.
      if (!miracle.InPlay() || miracle.Level->value != level || (align != 0 && GetAlignSide(align) != side)) continue;
      // The heading waits for the first miracle that qualifies, so a level without one leaves no
      // empty heading.
      if (!heading) tip += "\n" + FormatText(kTextMiracleLevel, level);
      heading = true;
      tip += "\n・" + *miracle.Name;
    }
  }
}

}  // namespace

void MainScreenTip(Rule& rule, std::string& tip, int32_t localGod, uint32_t id, uint32_t userData,
                   const std::string& warningText) {
  if (id == kChipId) {
    AreaTip(rule, tip, localGod, int32_t(userData));
  } else if (id == kMarker1Id || id == kMarker2Id) {
    // For the markers the user data is the area index, which MarkerTip checks against the table.
    MarkerTip(rule, tip, userData, id == kMarker1Id ? SideWhite : SideBlack);
  } else if (id >= 117 && id <= 125) {
    // The texts lie in button order: button 120 takes text 288 + 3 = 291.
    tip = ScreenText(kTextCommandTips + int32_t(id - 117));
  } else if (id == 98 || id == 99) {
    const int32_t turn = World().Turn->value, maxTurn = World().MaxTurn->value;
    tip = FormatText(kTextTurn, turn);
    AddSeparator(tip, true);
    tip += FormatText(kTextTurnsLeft, maxTurn, maxTurn - turn);
  } else if (id == 126) {
    PowerTip(rule, tip, localGod);
  } else if (id >= 101 && id <= 106) {
    // The division gives a label and its value the same tip: 101 and 102 give 0, 103 and 104 give
    // 1, 105 and 106 give 2.
    GodPointsTip(rule, tip, localGod, (id - 101) / 2);
  } else if (id >= 108 && id <= 113) {
    // The same pairs for the rival, counted from 108: 110 and 111 give 1, its ReliPt.
    GodPointsTip(rule, tip, RivalOf(rule, localGod), (id - 108) / 2);
  } else if (id == kWarningId && !warningText.empty()) {
    tip = warningText;
  }
}
