// The main screen brought up to date with the rules: the chips' colours by
// the display mode, their labels, markers and icons, the status and power
// panels, the display mode's caption and the party warning.
#include <algorithm>

#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/ZEVUIBmpBtn.h"
#include "engine/ui/ZEVUIBox.h"
#include "engine/ui/ZEVUILabel.h"
#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"
#include "game/rules/AlignSide.h"
#include "game/rules/InPlay.h"
#include "game/rules/Rule.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/BaseWnd.h"
#include "game/screen/Interface.h"
#include "game/screen/ScreenGauges.h"
#include "game/screen/ScreenText.h"

namespace {

// Strips the alpha byte, so that another alpha can be put in with a plain OR.
constexpr uint32_t kRgb = 0xffffff;
constexpr uint32_t kDimmed = 0xff404040;
constexpr int32_t kTextHolyArea = 190;
constexpr int32_t kTextModeNames = 136;
constexpr int32_t kTextWarning = 389;
constexpr int32_t kWarningItemType = 1;

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

ZEVUI* FindUI(uint32_t id) { return ZEVUIMng::GetInstance().FindUI(id); }
// Works on labels and texts; a null pointer or another kind of widget fails both casts and is left
// alone.
void SetColor(ZEVUI* widget, uint32_t color) {
  if (auto* label = dynamic_cast<ZEVUILabel*>(widget)) label->Color = color;
  if (auto* text = dynamic_cast<ZEVUIText*>(widget)) text->Color = color;
}

// The cast is unchecked, so the widget must be an image. The colour set through the result belongs
// to the picture resource: widgets with the same PictNo would all change together.
ZEVRscPict& PictOf(const ZEVUI& widget) {
  return ZEVRscMng::GetInstance().GetPict(static_cast<const ZEVUIImage&>(widget).PictNo);
}

uint32_t Scaled(uint32_t color, uint32_t percent) {
  ScaleColor(color, percent, percent, percent);
  return color;
}

// Halfway to white, alpha kept: a god's colour as text on the panel its
// own colour tints.
uint32_t Lightened(uint32_t color) {
  uint32_t out = color & 0xFF000000u;
  for (const int shift : {0, 8, 16}) {
    const uint32_t channel = (color >> shift) & 0xFFu;
    // Adds half the distance to 255: 0x40 (64) becomes 64 + 95 = 159, and 255 stays 255.
    out |= (channel + (0xFFu - channel) / 2) << shift;
  }
  return out;
}

// The share of the largest value, in percent from 25 to 100 (25 when the
// largest is 0 or below).
uint32_t ShareOfMax(int64_t value, int64_t max) {
  // Also keeps the division below from dividing by zero.
  if (max <= 0) return 25;
  // 30 of 80 gives 37 percent; 10 of 80 gives 12 and is raised to 25, so the weakest area still
  // shows some colour. The 64-bit product cannot overflow for the 32-bit values passed in.
  return uint32_t(std::clamp<int64_t>(value * 100 / max, 25, 100));
}

uint32_t Alpha(int32_t a) { return uint32_t(a & 0xff) << 24; }

// The largest value of the areas in play (0 at least).
template <class Value>
int32_t LargestOf(const Rule& rule, Value value) {
  int32_t max = 0;
  // Starts at 1: row 0 is never counted as an area, here or in UpdateMapColor.
  for (size_t a = 1; a < rule.areas.size(); ++a)
    if (rule.areas[a].InPlay()) max = std::max(max, value(rule.areas[a]));
  return max;
}

}  // namespace

// Marks come before the display mode, and the highlight before the dimming when both bits are set.
// AreaFlags is indexed without a check, so the caller must have tested the area's ID.
uint32_t Interface::ChipColor(const AreaRec& area, int32_t maxScale, int32_t maxSecure) {
  Rule& rule = GetRule();
  const uint32_t flags = AreaFlags[size_t(area.ID->value)];
  if (flags & 1) return uint32_t(area.Color->value);
  if (flags & 2) return kDimmed;
  const int32_t align = area.Align->value;
  const int32_t side = GetAlignSide(align);
  // Sides double as god indices here, the neutral side included, so GetGod must have an entry for
  // each.
  const auto godColor = uint32_t(rule.GetGod(side).Color->value);
  switch (DisplayMode) {
    case 0:
      // The further the align is from zero, the brighter the god's colour: -60 gives 60 * 50 / 100
      // + 25 = 55 percent. Neutral areas take a fixed 50.
      return Scaled(godColor, side != SideNeutral ? uint32_t(std::abs(align)) * 50 / 100 + 25 : 50);
    case 1:
      return uint32_t(rule.GetRace(area.Race->value).Color->value);
    case 2:
      return uint32_t(rule.grounds[size_t(area.Ground->value)].Color->value);
    case 3:
      return Scaled(0xff00ff00, ShareOfMax(area.Scale->value, maxScale));
    case 4:
      return Scaled(0xffff0000, ShareOfMax(area.Secure->value, maxSecure));
    default:
      return godColor;
  }
}

void Interface::UpdateMapColor() {
  Rule& rule = GetRule();
  ZEVUI* map = FindUI(kMapPanel);
  if (!map) return;
  // Both maxima are taken once, before the loop, since the shares of modes 3 and 4 compare each
  // area with all the others.
  const int32_t maxScale = LargestOf(rule, [](const AreaRec& a) { return a.Scale->value; });
  const int32_t maxSecure = LargestOf(rule, [](const AreaRec& a) { return a.Secure->value; });
  for (size_t index = 1; index < AreaFlags.size() && index < rule.areas.size(); ++index) {
    const AreaRec& area = rule.areas[index];
    if (!area.InPlay()) continue;
    ZEVUI* chip = map->FindChildByData(uint32_t(area.ID->value));
    // Chips are found by area ID, not by table index, and the same ID indexes AreaFlags in
    // ChipColor; this test keeps it in range.
    if (!chip || area.ID->value < 0 || size_t(area.ID->value) >= AreaFlags.size()) continue;
    PictOf(*chip).Color = ChipColor(area, maxScale, maxSecure);

    const int32_t side = GetAlignSide(area.Align->value);
    const GodRec& god = rule.GetGod(side);
    // A holy area's mark stands on a line of its own: beside the name it
    // runs over the next area's.
    std::string label = *area.Name;
    // The god compared is the one of the side the area now leans to, so a holy area that has gone
    // over to another side loses its mark.
    if (god.Holy->value == area.ID->value)
      label = FormatText(kTextHolyArea, ScreenText(kTextSideNames + side)) + "\n" + label;
    BaseWnd::SetText(chip->FindChild(kChipLabel), label);

    // Indexed by side, so GetAlignSide must stay within 0 to 2.
    bool present[3] = {}, fresh[3] = {};
    for (uint32_t id : area.PartyIds)
      if (const PartyData* party = rule.FindParty(id)) {
        const int32_t partySide = GetAlignSide(party->Align);
        present[partySide] = true;
        // One party that has not moved yet is enough to make its side's marker fresh.
        fresh[partySide] = fresh[partySide] || party->Moved == 0;
      }
    for (const int32_t s : {1, 2}) {
      ZEVUI* marker = chip->FindChild(s == 1 ? kMarker1 : kMarker2);
      if (!marker) continue;
      // This is the area number that the marker's click and tip read back.
      marker->UserData = uint32_t(area.ID->value);
      // Hit testing goes with visibility, so a hidden marker cannot be clicked.
      marker->SetState(kUIVisible | kUIHitTest, present[s]);
      const auto color = uint32_t(rule.GetGod(s).Color->value);
      // Full colour while a party there can still be given its move, 75 percent once all have
      // moved; a hidden marker keeps its old colour.
      if (present[s]) PictOf(*marker).Color = fresh[s] ? color : Scaled(color, 75);
    }
    if (ZEVUI* icon = chip->FindChild(kMonsterIcon)) icon->SetState(kUIVisible, area.MonsterID->value != 0);
    if (ZEVUI* icon = chip->FindChild(kItemIcon)) icon->SetState(kUIVisible, area.Item->value != 0);
  }
}

void Interface::UpdateStatusPanel() {
  Rule& rule = GetRule();
  ZEVUI* bar = BaseWnd::Child(FindUI(kStatusPanel), 97);
  if (!bar) return;
  BaseWnd::SetText(BaseWnd::Child(BaseWnd::Child(bar, 98), 99), StrFormat("%d", World().Turn->value));
  ZEVUI* own = bar->FindChild(100);
  ZEVUI* rival = bar->FindChild(107);
  if (!own || !rival) return;
  const GodRec& god = rule.GetGod(int32_t(LocalGod));
  const GodRec& rivalGod = rule.GetGod(RivalGod());
  const auto fill = [](ZEVUI* group, uint32_t firstLabel, const GodRec& g) {
    // The order must match the tips, which derive the kind from the same widget numbers: points,
    // reli points, level.
    const int32_t values[] = {g.PartyPt->value, g.ReliPt->value, g.Level->value};
    for (uint32_t k = 0; k < 3; ++k) {
      // Labels take every second ID and hold their value as a child: from 101, k = 2 gives label
      // 105 and value 106.
      ZEVUI* label = group->FindChild(firstLabel + 2 * k);
      if (!label) continue;
      SetColor(label, Lightened(uint32_t(g.Color->value)));
      BaseWnd::SetText(label->FindChild(firstLabel + 2 * k + 1), StrFormat("%d", values[k]));
    }
  };
  fill(own, 101, god);
  fill(rival, 108, rivalGod);
  const uint32_t c1 = uint32_t(god.Color->value) & kRgb, c2 = uint32_t(rivalGod.Color->value) & kRgb;
  // The colour has alpha 0xa0 in a single entry and 0 in the other three: the first entry for box
  // 114, the second for 115.
  if (auto* box = dynamic_cast<ZEVUIBox*>(bar->FindChild(114))) box->Colors = {{c1 | 0xa0000000, c1, c1, c1}};
  if (auto* box = dynamic_cast<ZEVUIBox*>(bar->FindChild(115))) box->Colors = {{c2, c2 | 0xa0000000, c2, c2}};
}

void Interface::UpdatePowerPanel() {
  Rule& rule = GetRule();
  ZEVUI* panel = FindUI(kPowerPanel);
  ZEVUI* gauge = BaseWnd::Child(panel, 126);
  auto* bar1 = dynamic_cast<ZEVUIBox*>(BaseWnd::Child(panel, 128));
  auto* bar2 = dynamic_cast<ZEVUIBox*>(BaseWnd::Child(panel, 129));
  if (!gauge || !bar1 || !bar2) return;
  const int32_t power = World().Power->value;
  // At most one of the two is above zero, so only one bar has any length. Widening before the
  // negation keeps the lowest 32-bit value from overflowing.
  const int64_t pos = std::max(power, 0), neg = std::max(-int64_t(power), int64_t(0));
  const int64_t half = gauge->Width() / 2 - 2;
  // The right edge stays fixed and the bar grows to the left; bar2 mirrors this. A gauge 204 wide
  // has a half of 100, so a power of 40 makes bar1 40 wide and bar2 0.
  bar1->left = int32_t(bar1->right - half * pos / 100);
  bar1->OnResize();
  bar2->right = int32_t(bar2->left + half * neg / 100);
  bar2->OnResize();
  // Alpha runs from 127 at 0 to 255 at 100, the most a byte holds, so Power is expected within
  // -100 to 100.
  const auto a1 = int32_t(pos * 128 / 100 + 127), a2 = int32_t(neg * 128 / 100 + 127);
  const uint32_t c1 = uint32_t(rule.GetGod(1).Color->value) & kRgb, c2 = uint32_t(rule.GetGod(2).Color->value) & kRgb;
  bar1->Colors = {{Alpha(a1) | c1, Alpha(a1 / 8) | c1, Alpha(a1) | c1, Alpha(a1 / 8) | c1}};
  bar2->Colors = {{Alpha(a2 / 8) | c2, Alpha(a2) | c2, Alpha(a2 / 8) | c2, Alpha(a2) | c2}};
  const int32_t side = OwnSide();
  // Positive power favours white, so black sees the sign turned: 40 reads +40 for white and -40
  // for black. A neutral god gets +0.
  BaseWnd::SetText(panel->FindChild(127), StrFormat("%+d", side == SideWhite ? power : side == SideBlack ? -power : 0));
}

void Interface::UpdateDisplayModeLabel() {
  BaseWnd::SetText(BaseWnd::Child(BaseWnd::Child(FindUI(kModePanel), 131), 134),
                   ScreenText(kTextModeNames + DisplayMode));
}

void Interface::UpdatePartyWarning() {
  Rule& rule = GetRule();
  // Cleared before the lookup, so a missing widget leaves no stale lines for the tip.
  WarningText.clear();
  ZEVUI* warning = FindUI(kWarning);
  if (!warning) return;
  const int32_t side = OwnSide();
  // A neutral local god has no opposite side, so the neutral parties are searched instead.
  const int32_t rivalSide = side == SideWhite ? SideBlack : side == SideBlack ? SideWhite : SideNeutral;
  std::vector<uint32_t> parties;
  rule.ListPartiesOfSide(parties, rivalSide, false);
  for (uint32_t id : parties) {
    const PartyData& party = *rule.FindParty(id);
    for (uint32_t item : party.Item) {
      // InPlay has to come first: it decides whether the item may be used as an index into the
      // treasures at all.
      if (!InPlay(rule.treasures, item) || rule.treasures[item].Type->value != kWarningItemType) continue;
      AddListLine(WarningText, FormatText(kTextWarning, party.Name, *rule.treasures[item].Name));
    }
  }
  // The indicator shows only while there is at least one line.
  warning->SetState(kUIVisible, !WarningText.empty());
}
