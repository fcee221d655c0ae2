/*
 * Turns the number held by a list popup into a sort order or into the text of an extra column. The
 * sort functions choose a key and a direction and pass both to the two templates, which reorder
 * the pointers and leave the records themselves alone. The text functions assign `out` only once a
 * mode is recognised, so what the caller had there survives an unknown value. Nothing is
 * remembered between calls: the popup's value is read anew in each one.
 */
#include "game/screen/ListSortKeys.h"

#include <algorithm>

#include "game/rules/InPlay.h"
#include "game/rules/Rule.h"
#include "game/rules/VectorAt.h"
#include "game/screen/HeroSortListPopup.h"
#include "game/screen/ListPopup.h"
#include "game/screen/ScreenText.h"

namespace {

// Largest key first. Equal keys compare false in both directions, which lets stable_sort keep
// their earlier order, so sorting by level and then by charisma leaves heroes of equal charisma
// ordered by level. The comparison must stay strict: with >= equal elements would each come before
// the other, which std::stable_sort does not allow.
template <class T, class Key>
void SortDescending(std::vector<T*>& list, Key key) {
  std::stable_sort(list.begin(), list.end(), [&](const T* a, const T* b) { return key(*a) > key(*b); });
}

template <class T, class Key>
void SortAscending(std::vector<T*>& list, Key key) {
  std::stable_sort(list.begin(), list.end(), [&](const T* a, const T* b) { return key(*a) < key(*b); });
}

// The bonus columns, shared by heroes and parties: (service, mission,
// adventure), (support, initiative, rob), (morale, heal).
std::string BonusColumn(uint32_t group, const Bonuses& b) {
  if (group == 0) return StrFormat("%d／%d／%d", b[BonusService], b[BonusMission], b[BonusAdventure]);
  if (group == 1) return StrFormat("%d／%d／%d", b[BonusSupport], b[BonusInitiative], b[BonusRob]);
  // Taken for group 2 and also for anything above it, so callers must map their modes to 0 to 2
  // first.
  return StrFormat("%d／%d", b[BonusMorale], b[BonusHeal]);
}

}  // namespace

void SortHeroList(const ListPopup& popup, std::vector<HeroData*>& heroes) {
  const uint32_t value = popup.Value;
  // The upper 16 bits tell skill keys from the plain ones and the lower 16 bits hold the skill:
  // 0x10005 has 1 above and gives k = 5.
  if (value >> 16 == HeroSortListPopup::kSkillKey >> 16) {
    const uint32_t k = value & 0xFFFF;
    // Skill 0 and numbers past the table sort nothing. The return below still applies, so such a
    // value does not reach the switch.
    if (k >= 1 && k < HeroData::kSkillCount)
      SortDescending(heroes, [k](const HeroData& h) { return ElementOr0(h.Skill, k); });
    return;
  }
  // Shared by keys 5 to 12, which differ just in the bonus they read; the largest bonus comes
  // first.
  const auto bonus = [&](BonusKind kind) {
    SortDescending(heroes, [kind](const HeroData& h) { return h.Bonus[kind]; });
  };
  switch (value) {
    case 0:
      // Compared as unsigned, so a negative number would go to the end of the list and not to its
      // front.
      return SortAscending(heroes, [](const HeroData& h) { return uint32_t(h.Job); });
    case 1:
      return SortAscending(heroes, [](const HeroData& h) { return uint32_t(h.Race); });
    case 2:
      return SortDescending(heroes, [](const HeroData& h) { return h.Level; });
    case 3:
      return SortDescending(heroes, [](const HeroData& h) { return h.Charisma; });
    case 4:
      // Brings heroes with the same party ID together, in the order they had before.
      return SortAscending(heroes, [](const HeroData& h) { return h.PartyId; });
    case 5:
      return bonus(BonusService);
    case 6:
      return bonus(BonusMission);
    case 7:
      return bonus(BonusAdventure);
    case 8:
      return bonus(BonusSupport);
    case 9:
      return bonus(BonusInitiative);
    case 10:
      return bonus(BonusRob);
    case 11:
      return bonus(BonusMorale);
    case 12:
      return bonus(BonusHeal);
    default:
      return;
  }
}

void SortAreaList(const ListPopup& popup, std::vector<AreaRec*>& areas, int32_t localGod) {
  switch (popup.Value) {
    case 0:
      // Code page 932 bytes as unsigned, the shorter of equal beginnings first.
      return SortAscending(areas, [](const AreaRec& a) { return std::string_view(*a.Name); });
    case 1:
      // The two directions put opposite ends of the alignment scale on top, depending on which god
      // is the local one.
      if (localGod == 1) return SortDescending(areas, [](const AreaRec& a) { return a.Align->value; });
      return SortAscending(areas, [](const AreaRec& a) { return a.Align->value; });
    case 2:
      return SortAscending(areas, [](const AreaRec& a) { return a.Race->value; });
    case 3:
      return SortAscending(areas, [](const AreaRec& a) { return a.Ground->value; });
    case 4:
      return SortDescending(areas, [](const AreaRec& a) { return a.Item->value; });
    case 5:
      return SortDescending(areas, [](const AreaRec& a) { return a.Scale->value; });
    case 6:
      return SortDescending(areas, [](const AreaRec& a) { return a.Secure->value; });
    case 7:
      return SortDescending(areas, [](const AreaRec& a) { return a.MonsterID->value; });
    default:
      return;
  }
}

void HeroSubListText(Rule& rule, const ListPopup& popup, std::string& out, const HeroData& hero) {
  switch (popup.Value) {
    case 0:
      out = StrFormat("%s／%s", RowName(rule.races, hero.Race), RowName(rule.jobs, hero.Job));
      return;
    case 1:
      out = StrFormat("%d／%s／%s／%d", hero.Age, ChoiceText(kTextGenders, hero.Gender, 2), QuestKindName(hero.Quest),
                      hero.Charisma);
      return;
    case 2:
    case 3:
    case 4:
      // Modes 2 to 4 become groups 0 to 2: mode 3 gives group 1, the support, initiative and rob
      // bonuses.
      out = BonusColumn(popup.Value - 2, hero.Bonus);
      return;
    case 5: {
      const PartyData* party = rule.FindParty(hero.PartyId);
      // A party ID that finds no party gets a text of its own, so the column is not left with an
      // old one.
      out = party ? party->Name : ScreenText(kTextNoParty);
      return;
    }
    default:
      return;
  }
}

void PartySubListText(Rule& rule, const ListPopup& popup, std::string& out, const PartyData& party) {
  // Mode 0 is handled first, so the subtraction for the bonus modes cannot wrap: modes 1 to 3
  // become groups 0 to 2.
  if (popup.Value == 0)
    out = StrFormat("%s／%d", RowName(rule.areas, party.Area), party.Tie);
  else if (popup.Value <= 3)
    out = BonusColumn(popup.Value - 1, party.Bonus);
}

void AreaSubListText(Rule& rule, const ListPopup& popup, std::string& out, int32_t area) {
  // An index outside the table leaves the text alone. The sign is tested before the cast, which
  // would turn -1 into a huge number.
  if (area < 0 || size_t(area) >= rule.areas.size()) return;
  const AreaRec& a = rule.areas[size_t(area)];
  switch (popup.Value) {
    case 0:
      out = StrFormat("%s／%s", RowName(rule.races, a.Race->value), RowName(rule.grounds, a.Ground->value));
      return;
    case 1:
      out = NameOrNone(rule.treasures, a.Item->value);
      return;
    case 2:
      out = StrFormat("%d／%d", a.Scale->value, a.Secure->value);
      return;
    case 3:
      out = NameOrNone(rule.monsters, a.MonsterID->value);
      return;
    default:
      return;
  }
}
