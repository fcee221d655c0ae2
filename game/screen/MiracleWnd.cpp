/*
 * Lists the miracles that fit the kind of target and the local god's side, and applies the one
 * that is clicked. OpenOn stores the target, Refresh builds the rows from it, and the rows carry
 * the miracle ID as user data back to OnHover and OnClick. The target is looked up again by its ID
 * whenever it is needed, as it may disappear while the window is open. After a use the screen's
 * panels and the rows are brought up to date.
 */
#include "game/screen/MiracleWnd.h"

#include "engine/ui/ZEVUI.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "game/screen/Interface.h"
#include "game/screen/ScreenText.h"
#include "game/screen/TableTips.h"

namespace {

enum : uint32_t {
  kContainer = 394,
  kCloseButton = 396,
  kList = 399,
  kRowModel = 62,
  kGaugeFrame = 400,
  kUse = 401,
  kGaugeBar = 402,
  kTipGroup = 403,
  kName = 404,
  kLevel = 405,
  kCost = 406,
};

enum : int32_t { kTipUse = 313 };

}  // namespace

MiracleWnd::MiracleWnd(Interface& screen) : BaseWnd(screen, kModel, {.close = kCloseButton}) {}

bool MiracleWnd::TargetExists() const {
  switch (TargetKind) {
    case kTargetArea:
      return InPlayRow(GetRule().areas, TargetId) != nullptr;
    case kTargetParty:
      return StandingParty(TargetId) != nullptr;
    case kTargetHero:
      return LivingHero(TargetId) != nullptr;
    default:
      return false;
  }
}

bool MiracleWnd::UsedOnTarget(int32_t miracle) const {
  Rule& rule = GetRule();
  // A list too short to hold the miracle's index counts as not used.
  const auto flag = [miracle](const std::vector<int32_t>& used) {
    return size_t(miracle) < used.size() && used[size_t(miracle)] != 0;
  };
  switch (TargetKind) {
    case kTargetArea:
      // For an area the answer comes from the plan of the local side, while parties and heroes
      // carry their own lists of used miracles.
      return Rule::GetMiraclePlan(LocalSide(), int32_t(TargetId), miracle) != 0;
    case kTargetParty: {
      const PartyData* party = rule.FindParty(TargetId);
      return party && flag(party->Miracle);
    }
    default: {
      const HeroData* hero = rule.FindHero(TargetId);
      return hero && flag(hero->Miracle);
    }
  }
}

void MiracleWnd::OpenOn(uint32_t targetKind, uint32_t targetId) {
  // Set before the window opens, because Refresh and the handlers take the target from these
  // fields.
  TargetKind = targetKind;
  TargetId = targetId;
  screen_.OpenWindow(*this);
}

void MiracleWnd::Refresh() {
  ZEVUI* list = Child(Child(FindOpenUI(), kContainer), kList);
  // Without an open window there is no list to fill.
  if (!list) return;
  Rule& rule = GetRule();
  ClearRows(list, {kRowModel});
  const bool target = TargetExists();
  const int32_t godAlign = LocalGodRec().Align->value;
  for (int32_t m = 1; m < int32_t(rule.miracles.size()); ++m) {
    const MiracleRec& miracle = rule.miracles[size_t(m)];
    const int32_t align = miracle.Align->value;
    // Drops miracles for another kind of target and those of the other side; alignment 0 suits
    // both sides.
    if (!miracle.InPlay() || uint32_t(miracle.Target->value) != TargetKind ||
        (align != 0 && !IsSameSide(align, godAlign)))
      continue;
    ZEVUI* row = AddRow(list, kRowModel);
    const auto id = uint32_t(miracle.ID->value);
    ZEVUI* gauge = Child(row, kGaugeFrame);
    // The ID goes on the gauge, the button and the text group, since a handler sees just the
    // widget it was called for.
    SetUserData(gauge, id);
    AlignGauge(gauge, kGaugeBar, align);
    ZEVUI* use = Child(row, kUse);
    SetUserData(use, id);
    // A miracle that cannot be used now keeps its row with the button disabled. A missing target
    // disables the buttons of the whole list.
    SetDisabled(use, !target || !rule.CanUseMiracle(LocalGod(), m) || UsedOnTarget(m));
    ZEVUI* group = Child(row, kTipGroup);
    SetUserData(group, id);
    const std::pair<uint32_t, std::string> texts[] = {{kName, *miracle.Name},
                                                      {kLevel, StrFormat("%d", miracle.Level->value)},
                                                      {kCost, StrFormat("%d", miracle.ReliPt->value)}};
    for (const auto& [wid, text] : texts) {
      ZEVUI* widget = Child(group, wid);
      SetText(widget, text);
      // OnHover answers for the group and not for the texts in it, so the texts stop taking the
      // pointer.
      ClearHit(widget);
    }
  }
  FinishRows(list);
}

void MiracleWnd::Use(int32_t miracle) {
  Rule& rule = GetRule();
  switch (TargetKind) {
    case kTargetHero:
      rule.UseMiracleOnHero(LocalGod(), miracle, TargetId);
      break;
    case kTargetParty:
      rule.UseMiracleOnParty(LocalGod(), miracle, TargetId);
      break;
    // Areas share this branch with unknown kinds, but TargetExists refuses those before OnClick
    // gets here.
    default:
      rule.UseMiracleOnArea(LocalGod(), miracle, int32_t(TargetId));
      break;
  }
  screen_.UpdateStatusPanel();
  screen_.UpdateMapColor();
  screen_.UpdatePowerPanel();
  // Rebuilds the rows because the use can change which miracles are still available, for this
  // target or at all.
  Refresh();
}

int MiracleWnd::OnHover(const ZEVUI* ui) {
  if (ui->ID == kUse) return ShowTip(kTipUse);
  if (ui->ID != kTipGroup) return 0;
  MiracleTip(GetRule(), Tip(), int32_t(ui->UserData));
  return 1;
}

int MiracleWnd::OnClick(ZEVUI* ui) {
  // The target may have gone since the window opened.
  if (ui->ID != kUse || !TargetExists()) return 0;
  Use(int32_t(ui->UserData));
  PlaySound(kSoundClick);
  return 1;
}
