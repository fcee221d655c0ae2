// The texts the main screen's widgets show in the tool tip while the
// pointer rests on them.
#include "engine/ui/ZEVUI.h"
#include "game/rules/AlignSide.h"
#include "game/rules/InPlay.h"
#include "game/rules/Rule.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/AreaTips.h"
#include "game/screen/Interface.h"
#include "game/screen/PartyTips.h"
#include "game/screen/ScreenText.h"
#include "game/screen/ToolTip.h"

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

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

}  // namespace

// Picks the tip by widget ID alone and writes straight into the tool tip's shared string. An ID
// outside every branch, or the warning widget while WarningText is empty, leaves that string as it
// was.
void Interface::OnHover(const ZEVUI& ui) {
  std::string& tip = ToolTip::Text();
  Rule& rule = GetRule();
  const uint32_t id = ui.ID;
  if (id == kChip) {
    AreaTip(rule, tip, int32_t(LocalGod), int32_t(ui.UserData));
  } else if (id == kMarker1 || id == kMarker2) {
    // The chip and marker widgets carry the area in UserData; the marker's ID only settles which
    // side's parties are listed.
    MarkerTip(tip, ui.UserData, id == kMarker1 ? SideWhite : SideBlack);
  } else if (id >= 117 && id <= 125) {
    tip = ScreenText(kTextCommandTips + int32_t(id - 117));
  } else if (id == 98 || id == 99) {
    const int32_t turn = World().Turn->value, maxTurn = World().MaxTurn->value;
    tip = FormatText(kTextTurn, turn);
    AddSeparator(tip, true);
    tip += FormatText(kTextTurnsLeft, maxTurn, maxTurn - turn);
  } else if (id == 126) {
    PowerTip(tip);
  } else if (id >= 101 && id <= 106) {
    // Label and value of a pair share one tip, because the halving drops the odd step: 101 and 102
    // give 0 (kPartyPt), 103 and 104 give 1, 105 and 106 give 2 (kLevel).
    GodPointsTip(tip, int32_t(LocalGod), (id - 101) / 2);
  } else if (id >= 108 && id <= 113) {
    GodPointsTip(tip, RivalGod(), (id - 108) / 2);
  } else if (id == kWarning && !WarningText.empty()) {
    tip = WarningText;
  }
}

void Interface::MarkerTip(std::string& tip, uint32_t area, int32_t side) {
  Rule& rule = GetRule();
  // An area past the table leaves the tip untouched, since the check comes before the first write.
  if (area >= rule.areas.size()) return;
  tip = ScreenText(kTextMarker);
  AddSeparator(tip);
  for (uint32_t id : rule.areas[area].PartyIds) {
    const PartyData* party = rule.FindParty(id);
    // IDs that FindParty does not resolve are skipped, as are the other side's parties standing in
    // the same area.
    if (!party || GetAlignSide(party->Align) != side) continue;
    tip += StrFormat("\n%s（%s）", party->Name, QuestKindName(party->QuestKind));
    for (uint32_t member : party->Member)
      if (const HeroData* hero = rule.FindHero(member)) tip += "\n・" + HeroLine(rule, *hero);
  }
}

void Interface::PowerTip(std::string& tip) {
  Rule& rule = GetRule();
  const int32_t god = int32_t(LocalGod);
  tip = FormatText(kTextPower, SeenFrom(rule, god, World().Power->value));
  AddSeparator(tip, true);
  // Local god minus rival: shifts of 5 and 8 show -3.
  tip += FormatText(kTextPowerShift, rule.GetGod(god).PowerShift - rule.GetGod(RivalGod()).PowerShift);
  AddSeparator(tip);
  // With this option set the tip ends after the shift line and its separator.
  if (rule.options & kOptionNoFacilityPower) return;
  const int32_t ownSide = OwnSide();
  std::string line;
  bool own = false;
  // The own side's facilities first, then the others.
  for (const bool ownPass : {true, false})
    for (int32_t a = 1; a < int32_t(rule.areas.size()); ++a) {
      if (!rule.areas[size_t(a)].InPlay()) continue;
      // FacilityPowerLine fills both line and own, so own may be compared only after the call, as
      // the order of the && ensures. Each pair is computed in both passes and added in the one
      // that matches its owner.
      for (int32_t f = 1; f < int32_t(rule.facilities.size()); ++f)
        if (FacilityPowerLine(rule, a, f, ownSide, line, own) && own == ownPass) tip += line;
    }
}

// Any kind other than kPartyPt and kReliPt falls through to the level tip, which ends with the
// miracles by level.
void Interface::GodPointsTip(std::string& tip, int32_t god, uint32_t kind) {
  Rule& rule = GetRule();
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
  tip = FormatText(kTextLevel, *g.Name, g.Level->value);
  AddSeparator(tip, true);
  tip += FormatText(kTextPartyPtMax, rule.GetPartyPtMax(god));
  AddSeparator(tip);
  const int32_t side = GetAlignSide(g.Align->value);
  // Runs up to the god's present level: at level 3 the miracles of 1, 2 and 3 are listed, those of
  // 4 are not.
  for (int32_t level = 1; level <= g.Level->value; ++level) {
    bool heading = false;
    for (int32_t m = 1; m < int32_t(rule.miracles.size()); ++m) {
      const MiracleRec& miracle = rule.miracles[size_t(m)];
      const int32_t align = miracle.Align->value;
      // Align 0 fits either side; any other align must lie on the god's own side.
      if (!miracle.InPlay() || miracle.Level->value != level || (align != 0 && GetAlignSide(align) != side)) continue;
      // The heading waits for the first matching miracle, so a level without one adds nothing.
      if (!heading) tip += "\n" + FormatText(kTextMiracleLevel, level);
      heading = true;
      tip += "\n・" + *miracle.Name;
    }
  }
}
