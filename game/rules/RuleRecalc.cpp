// Recalculation of the values the rules derive from the stored ones. Draws
// no random numbers; changes no stored value but a memberless party's Area
// and the heroes' PartyId.
#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "game/rules/AlignSide.h"
#include "game/rules/EffectCmd.h"
#include "game/rules/EffectIndex.h"
#include "game/rules/QuestKind.h"
#include "game/rules/Rule.h"
#include "game/rules/RuleLimits.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

// An entry of a flag or value vector; entries beyond its end count as 0.
int32_t At(const std::vector<int32_t>& values, int32_t index) {
  return static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)] : 0;
}

int32_t Sign(int32_t value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// Adds the argument of each bonus kind's command in the script to the kind's
// sum (sums wrap, so the order of the additions does not count).
void AddBonuses(Bonuses& sums, const EffectIndex& effects) {
  for (uint32_t kind = 0; kind < BonusKindCount; ++kind) sums[kind] += effects.Arg(kBonusCommand[kind]);
}

int32_t Power() { return ZEVAppDBAcs::GetInstance().SCEWORLD.Power->value; }

}  // namespace

int32_t Rule::GetAreaScaleBonus(int32_t area) {
  const int32_t align = GetArea(area).Align->value;
  return Sign(align) * Power() * Const(PowerScaleVar) / 100;
}

int32_t Rule::GetAreaSecureBonus(int32_t area) {
  const int32_t align = GetArea(area).Align->value;
  return Sign(align) * Power() * Const(PowerSecureVar) / 100;
}

int32_t Rule::GetAreaAlignShift(int32_t area) {
  if (GetArea(area).Align->value == 0) return 0;
  return Power() * Const(PowerAlignVar) / 100;
}

int32_t Rule::GetAreaScaleMonsterLoss(int32_t area) {
  return GetArea(area).MonsterID->value != 0 ? -Const(MonsterScaleDown) : 0;
}

int32_t Rule::GetAreaSecureMonsterLoss(int32_t area) {
  return GetArea(area).MonsterID->value != 0 ? -Const(MonsterSecureDown) : 0;
}

// Calls visit(the facility's effects, side) for each facility kind 1..15 of
// the area that is present for a side: not 999 and of an alignment with a
// side.
template <class Visit>
void Rule::ForEachFacility(const AreaRec& area, Visit visit) {
  for (int32_t f = 1; f < kFacilityKinds; ++f) {
    const int32_t align = GetAreaFacility(area.ID->value, f);
    if (align == kNoFacility) continue;
    const int32_t side = GetAlignSide(align);
    if (side != 0) visit(facilityEffects_[static_cast<size_t>(f)], side);
  }
}

void Rule::RecalcWorld() {
  for (int32_t g = 1; g <= 2; ++g) {
    GodRec& god = gods[g];
    if (!god.InPlay()) continue;
    god.Income = god.PowerShift = god.Upkeep = god.HeroCount = 0;
    god.JobFilter.clear();
  }
  for (int32_t a = 1; a < kAreaKinds; ++a) {
    AreaRec& area = areas[a];
    if (!area.InPlay()) continue;
    area.ReliYield = area.ScaleGrowth = area.SecureGrowth = area.AlignDrift = area.MonsterPressure = 0;
    area.FacilityPower = {};
    area.PartyIds.clear();
  }
  for (const auto& hero : heroes)
    if (hero->HP > 0) gods[GetAlignSide(hero->Align)].HeroCount += 1;
  RecalcYields();
  if (!(options & kOptionNoFacilityPower)) RecalcFacilityPower();
  for (int32_t a = 1; a < kAreaKinds; ++a)
    if (areas[a].InPlay()) RecalcGrowth(a);
  RecalcJobFilters();
  for (const auto& party : parties)
    if (party->Area != 0) gods[GetAlignSide(party->Align)].Upkeep += Const(PartyCost);
  RecalcAllHeroesAndParties();
}

void Rule::RecalcYields() {
  for (int32_t a = 1; a < kAreaKinds; ++a) {
    AreaRec& area = areas[a];
    const int32_t side = GetAlignSide(area.Align->value);
    if (!area.InPlay() || side == 0) continue;
    const int32_t base = area.Scale->value * Const(ReliPtScaleVar) / 100;
    area.ReliYield = base * std::abs(area.Align->value) / 100 * GetRace(area.Race->value).Religion->value / 100;
    gods[side].Income += area.ReliYield;
  }
}

// FacilityPower keeps the argument of the last such kind of each side.
void Rule::RecalcFacilityPower() {
  for (int32_t a = 1; a < kAreaKinds; ++a) {
    AreaRec& area = areas[a];
    if (!area.InPlay()) continue;
    ForEachFacility(area, [&](const EffectIndex& effects, int32_t side) {
      int32_t x = 0;
      if (!effects.Get(x, kCmdPower)) return;
      area.FacilityPower[side] = x;
      gods[side].PowerShift += x;
    });
  }
}

// No clamping here: the start of turn clamps the values it applies.
void Rule::RecalcGrowth(int32_t a) {
  AreaRec& area = areas[a];
  const int32_t areaSide = GetAlignSide(area.Align->value);
  area.ScaleGrowth = Const(BaseScaleUp);
  area.SecureGrowth = Const(BaseSecureUp);
  if (areaSide != 0) {
    area.ScaleGrowth += GetAreaScaleBonus(a);
    area.SecureGrowth += GetAreaSecureBonus(a);
    area.AlignDrift += GetAreaAlignShift(a);
  }
  area.ScaleGrowth += GetAreaScaleMonsterLoss(a);
  area.SecureGrowth += GetAreaSecureMonsterLoss(a);
  ForEachFacility(area, [&](const EffectIndex& effects, int32_t side) {
    if (side == areaSide) {
      area.ScaleGrowth += effects.Arg(kCmdScale);
      area.SecureGrowth += effects.Arg(kCmdSecure);
    }
    const int32_t drift = effects.Arg(kCmdAlign);
    area.AlignDrift += side == 1 ? drift : -drift;
  });
  area.MonsterPressure = (100 - area.Secure->value) * Const(MonsterSecureVar) / 100;
}

void Rule::RecalcJobFilters() {
  for (int32_t a = 1; a < kAreaKinds; ++a) {
    const AreaRec& area = areas[a];
    if (!area.InPlay()) continue;
    const uint32_t race = static_cast<uint32_t>(area.Race->value) & 0xFFFFu;
    ForEachFacility(area, [&](const EffectIndex& effects, int32_t side) {
      std::vector<int32_t> jobs;
      effects.Collect(jobs, kCmdJob);
      for (int32_t job : jobs) gods[side].JobFilter.insert((static_cast<uint32_t>(job) << 16) ^ race);
    });
  }
}

uint32_t Rule::FirstPartyOf(uint32_t hero) const {
  for (const auto& party : parties)
    if (std::find(party->Member.begin(), party->Member.end(), hero) != party->Member.end()) return party->ID;
  return 0;
}

void Rule::RecalcHero(HeroData* hero) {
  if (!hero) return;
  RecalcHeroValues(*hero, FirstPartyOf(hero->ID));
}

void Rule::RecalcHeroValues(HeroData& hero, uint32_t partyId) {
  hero.NatureIds.clear();
  for (int32_t n = 0; n < kNatureKinds; ++n)
    if (At(hero.Nature, n) != 0) hero.NatureIds.push_back(static_cast<uint32_t>(natures[n].ID->value));
  hero.SkillList.clear();
  for (int32_t s = 0; s < kSkillKinds; ++s)
    if (At(hero.Skill, s) != 0) hero.SkillList.push_back({static_cast<uint32_t>(skills[s].ID->value), hero.Skill[s]});
  SortWeightedIds(hero.SkillList);
  hero.PartyId = partyId;
  Bonuses sums{};
  for (uint32_t n : hero.NatureIds) AddBonuses(sums, NatureEffects(static_cast<int32_t>(n)));
  for (uint32_t kind = 0; kind < BonusKindCount; ++kind) hero.Bonus[kind] = Clamp(sums[kind], -100, 100);
}

// The same results as RecalcHero for every hero in list order and then
// RecalcParty for every party, with the lookups by ID made once: the first
// party in list order that holds a hero, the first hero of an ID. A hero out
// of play keeps the values it had (what they come from never changes after
// it fell, and a loaded one got them at load); only its party is looked up.
void Rule::RecalcAllHeroesAndParties() {
  std::unordered_map<uint32_t, uint32_t> partyOf;
  for (const auto& party : parties)
    for (uint32_t member : party->Member) partyOf.emplace(member, party->ID);
  std::unordered_map<uint32_t, HeroData*> heroById;
  for (const auto& hero : heroes) {
    heroById.emplace(hero->ID, hero.get());
    const auto found = partyOf.find(hero->ID);
    const uint32_t partyId = found == partyOf.end() ? 0 : found->second;
    if (hero->HP > 0)
      RecalcHeroValues(*hero, partyId);
    else
      hero->PartyId = partyId;
  }
  std::vector<HeroData*> members;
  for (const auto& party : parties) {
    members.clear();
    for (uint32_t member : party->Member)
      if (const auto found = heroById.find(member); found != heroById.end()) members.push_back(found->second);
    RecalcPartyValues(party.get(), members);
  }
}

// Keeps the party listed in its own area's list and in no other.
void Rule::SyncAreaLists(const PartyData& party) {
  if (party.ID == 0) return;
  for (int32_t a = 1; a < kAreaKinds; ++a) {
    AreaRec& area = areas[a];
    if (!area.InPlay()) continue;
    std::vector<uint32_t>& ids = area.PartyIds;
    const bool listed = std::find(ids.begin(), ids.end(), party.ID) != ids.end();
    if (!listed && a == party.Area) ids.push_back(party.ID);
    if (listed && a != party.Area) ids.erase(std::remove(ids.begin(), ids.end(), party.ID), ids.end());
  }
}

// A party without a member that names a hero has no leader: it leaves its
// area at once, so that it is listed nowhere on either machine, and its
// leader-based values are cleared.
void Rule::RecalcParty(PartyData* party) {
  if (!party) return;
  std::vector<HeroData*> members;
  HeroesFromIds(members, party->Member);
  RecalcPartyValues(party, members);
}

void Rule::RecalcPartyValues(PartyData* party, const std::vector<HeroData*>& members) {
  if (members.empty()) party->Area = 0;
  SyncAreaLists(*party);
  if (members.empty()) {
    party->QuestKind = QuestService;
    party->MemberLimit = 0;
    party->Bonus = {};
    return;
  }
  if (party->ID != 0)
    for (HeroData* hero : members) hero->PartyId = party->ID;
  const HeroData& leader = *members.front();

  party->AppellationIds.clear();
  for (int32_t i = 0; i < kAppellationKinds; ++i)
    if (At(party->Appellation, i) != 0) party->AppellationIds.push_back(static_cast<uint32_t>(i));

  party->NatureSet.clear();
  for (const HeroData* hero : members) party->NatureSet.insert(hero->NatureIds.begin(), hero->NatureIds.end());
  for (uint32_t item : party->Item) {
    const ItemRec& row = GetItem(static_cast<int32_t>(item));
    if (!row.InPlay()) continue;
    std::vector<int32_t> granted;
    ItemEffects(static_cast<int32_t>(item)).Collect(granted, kCmdNature);
    for (int32_t n : granted) party->NatureSet.insert(static_cast<uint32_t>(n));
  }
  for (uint32_t i : party->AppellationIds) {
    const AppellationRec& row = appellations[i];
    if (row.InPlay()) party->NatureSet.insert(static_cast<uint32_t>(row.Nature->value));
  }

  RecalcPartySkills(*party, members);
  party->QuestKind = leader.Quest;

  int32_t charisma = leader.Charisma;
  for (uint32_t n : party->NatureSet) charisma += NatureEffects(static_cast<int32_t>(n)).Arg(kCmdCharisma);
  for (uint32_t item : party->Item) charisma += ItemEffects(static_cast<int32_t>(item)).Arg(kCmdCharisma);
  party->MemberLimit = Clamp(charisma, 0, 100) * Const(ChrsMaxNumVar) / 100;

  RecalcMiracleBonus(*party);
  Bonuses sums{};
  for (uint32_t n : party->NatureSet) AddBonuses(sums, NatureEffects(static_cast<int32_t>(n)));
  for (uint32_t item : party->Item) AddBonuses(sums, ItemEffects(static_cast<int32_t>(item)));
  for (uint32_t kind = 0; kind < BonusKindCount; ++kind) party->Bonus[kind] = Clamp(sums[kind], 0, 100);
}

void Rule::RecalcPartySkills(PartyData& party, const std::vector<HeroData*>& members) {
  party.SkillSum = {};
  party.SkillBest = {};
  party.SkillList.clear();
  for (int32_t s = 1; s < kSkillKinds; ++s) {
    if (!skills[s].InPlay()) continue;
    for (const HeroData* hero : members) {
      party.SkillSum[s] += At(hero->Skill, s);
      party.SkillBest[s] = std::max(party.SkillBest[s], At(hero->Skill, s));
    }
    if (party.SkillSum[s] != 0)
      party.SkillList.push_back({static_cast<uint32_t>(skills[s].ID->value), party.SkillSum[s]});
  }
  SortWeightedIds(party.SkillList);
}

// Each addition is clamped at once, so the order of the additions counts.
void Rule::RecalcMiracleBonus(PartyData& party) {
  party.MiracleBonus = {};
  auto add = [&](uint32_t kind, int32_t x) {
    party.MiracleBonus[kind] = Clamp(party.MiracleBonus[kind] + x, -100, 100);
  };
  if (!party.Miracle.empty())
    for (int32_t m = 1; m < kMiracleKinds; ++m) {
      const MiracleRec& miracle = miracles[m];
      if (!miracle.InPlay() || At(party.Miracle, m) == 0) continue;
      for (uint32_t kind = 0; kind < BonusKindCount; ++kind) {
        int32_t x = 0;
        if (miracleEffects_[static_cast<size_t>(m)].Get(x, kBonusCommand[kind])) add(kind, x);
      }
    }
  const int32_t areaAlign = GetArea(party.Area).Align->value;
  if (GetAlignSide(party.Align) == GetAlignSide(areaAlign)) {
    const int32_t strength = std::abs(areaAlign);
    add(BonusSupport, strength * Const(SupportEffAreaVar) / 100);
    add(BonusInitiative, strength * Const(InitiativeEffAreaVar) / 100);
    add(BonusRob, strength * Const(RobEffAreaVar) / 100);
  }
}
