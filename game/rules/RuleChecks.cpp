// Planning checks, costs, lookups and list builders of the rule object. They
// only read; the windows and the computer player ask the same questions, so
// they refuse and allow exactly the same things.
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "game/rules/RuleLimits.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

template <class T>
T* FindById(const std::vector<std::unique_ptr<T>>& list, uint32_t id) {
  for (const std::unique_ptr<T>& item : list)
    if (item->ID == id) return item.get();
  return nullptr;
}

}  // namespace

HeroData* Rule::FindHero(uint32_t id) const { return FindById(heroes, id); }

PartyData* Rule::FindParty(uint32_t id) const { return FindById(parties, id); }

uint32_t Rule::PeekPartyId(int32_t align) const {
  // The pool offers no look at its front, so a copy of it gives the ID.
  ZEVIDNo probe(partyIds[GetAlignSide(align)]);
  return probe.FreeCount() == 0 ? 0 : probe.Get();
}

GodRec& Rule::GetGodOfAlign(int32_t align) { return GetGod(GetAlignSide(align)); }

GodRec& Rule::GetRivalGod(int32_t side) { return GetGod(side == 0 ? 0 : side == 1 ? 2 : 1); }

GodRec& Rule::GetRivalGodOfAlign(int32_t align) { return GetRivalGod(GetAlignSide(align)); }

int32_t Rule::GetPowerSide() {
  const int32_t power = ZEVAppDBAcs::GetInstance().SCEWORLD.Power->value;
  if (power >= 30) return 1;
  if (power > -30) return 0;
  return 2;
}

// Products are formed in 32 bits before the division (the build wraps
// signed overflow), as both machines of a network game must.
int32_t Rule::GetAreaReliPtBase(int32_t area) { return GetArea(area).Scale->value * Const(ReliPtScaleVar) / 100; }

int32_t Rule::GetHeroMakeCost(int32_t god) {
  return GetGod(god).HeroCount * Const(HeroMakeCostVar) / 100 + Const(HeroMakeCostBaseVar);
}

int32_t Rule::GetRaceMakeCost(int32_t race, int32_t god) {
  return GetRace(race).Cost->value * GetHeroMakeCost(god) / 100;
}

int32_t Rule::GetJobChangeCost() { return Const(HeroJobChgCost); }

bool Rule::IsOpen(int32_t god) { return GetGod(god).PlanDone == 0; }

bool Rule::IsGodPlanning(int32_t god) { return IsOpen(god); }

// A hero out of play cannot change its job: the change would bring it back.
bool Rule::CanChangeJob(int32_t god, const HeroData& hero) {
  const GodRec& g = GetGod(god);
  return IsOpen(god) && g.ReliPt->value >= Const(HeroJobChgCost) && hero.Align == g.Align->value && hero.HP >= 1;
}

// Making a hero also needs a free ID, so a side that has used up its pool
// is refused instead of failing in the middle of the operation.
bool Rule::CanMakeHero(int32_t god, int32_t race) {
  const GodRec& g = GetGod(god);
  return IsOpen(god) && g.ReliPt->value >= GetRaceMakeCost(race, god) && HeroPool(g.Align->value).FreeCount() != 0;
}

bool Rule::CanCommandHero(int32_t god, const HeroData& hero) {
  return IsOpen(god) && hero.PartyId == 0 && hero.Align == GetGod(god).Align->value;
}

// A party without members is never ordered or moved: it would be listed in
// its target area on this machine only.
bool Rule::CanMoveParty(int32_t god, const PartyData& party) {
  return party.Moved == 0 && IsOpen(god) && party.Align == GetGod(god).Align->value && !party.Member.empty();
}

bool Rule::CanReorgParty(int32_t god, const PartyData& party) {
  return party.Moved == 0 && IsOpen(god) && IsSameSide(GetArea(party.Area).Align->value, party.Align) &&
         party.Align == GetGod(god).Align->value;
}

bool Rule::CanMakeParty(int32_t god, int32_t area) {
  const GodRec& g = GetGod(god);
  return IsOpen(god) && IsSameSide(g.Align->value, GetArea(area).Align->value) &&
         g.PartyPt->value >= Const(PartyPtCost) && PartyPool(g.Align->value).FreeCount() != 0;
}

bool Rule::CanUseMiracle(int32_t god, int32_t miracle) {
  const GodRec& g = GetGod(god);
  const MiracleRec& m = GetMiracle(miracle);
  if (m.Align->value != 0 && !IsSameSide(m.Align->value, g.Align->value)) return false;
  return IsOpen(god) && g.Level->value >= m.Level->value && g.ReliPt->value >= m.ReliPt->value;
}

bool Rule::CanSetFacilityPri(int32_t god, int32_t area) {
  WeightedIdList list;
  ListAreaFacilities(list, area, GetAlignSide(GetGod(god).Align->value));
  return IsOpen(god) && !list.empty();
}

bool Rule::CanCommand(int32_t god, const HeroData& hero) {
  return IsOpen(god) && IsSameSide(GetGod(god).Align->value, hero.Align);
}

bool Rule::CanCommand(int32_t god, const PartyData& party) {
  return IsOpen(god) && IsSameSide(GetGod(god).Align->value, party.Align) && !party.Member.empty();
}

void Rule::ListValidAreas(std::vector<int32_t>& list) const {
  for (int32_t a = 1; a < kAreaKinds; ++a)
    if (areas[a].InPlay()) list.push_back(a);
}

void Rule::AreasFromIds(std::vector<AreaRec*>& rows, const std::vector<int32_t>& ids) {
  for (int32_t id : ids) rows.push_back(&GetArea(id));
}

void Rule::ListHeroesOfSide(std::vector<uint32_t>& ids, int32_t side, bool all) const {
  for (const auto& hero : heroes)
    if (GetAlignSide(hero->Align) == side && (all || hero->HP >= 1)) ids.push_back(hero->ID);
}

void Rule::HeroesFromIds(std::vector<HeroData*>& list, const std::vector<uint32_t>& ids) const {
  for (uint32_t id : ids)
    if (HeroData* hero = FindHero(id)) list.push_back(hero);
}

void Rule::ListPartiesOfSide(std::vector<uint32_t>& ids, int32_t side, bool all) const {
  for (const auto& party : parties)
    if (GetAlignSide(party->Align) == side && (all || party->Area != 0)) ids.push_back(party->ID);
}

void Rule::ListPartiesInArea(std::vector<uint32_t>& ids, int32_t side, int32_t area) const {
  for (const auto& party : parties)
    if (GetAlignSide(party->Align) == side && party->Area == area && party->Area != 0) ids.push_back(party->ID);
}

void Rule::PartiesFromIds(std::vector<PartyData*>& list, const std::vector<uint32_t>& ids) const {
  for (uint32_t id : ids)
    if (PartyData* party = FindParty(id)) list.push_back(party);
}

void Rule::ListAreaFacilities(WeightedIdList& list, int32_t area, int32_t side) {
  const int32_t id = GetArea(area).ID->value;
  for (int32_t f = 1; f < kFacilityKinds; ++f) {
    const int32_t align = GetAreaFacility(id, f);
    const int32_t priority = GetFacilityPri(side, id, f);
    if (align != kNoFacility) list.push_back({static_cast<uint32_t>(f), priority});
  }
  SortWeightedIds(list);
}
