// Hero and party operations of planning and resolution. They change the
// records in place and keep the derived values current; only MakeHero and
// LevelUpHero draw random numbers, in a fixed order.
#include <algorithm>

#include "engine/core/ZEVRandom.h"
#include "game/rules/AlignSide.h"
#include "game/rules/EffectCmd.h"
#include "game/rules/EffectIndex.h"
#include "game/rules/Rule.h"
#include "game/rules/RuleIndexChecks.h"
#include "game/rules/RuleLimits.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

// One draw modulo the size of min..max, plus min. A range that is empty
// (broken data) makes no draw and leaves the value as it is.
void DrawBetween(int32_t& value, int32_t min, int32_t max) {
  // The span counts both ends, so 16..20 gives 5 and a draw of 13 becomes 13 % 5 + 16 = 19. A
  // range of one value still uses up a draw, which keeps the later draws in step.
  const int32_t span = max - min + 1;
  if (span > 0) value = ZEVRandom::Next() % span + min;
}

// Multiplies before it divides and drops the fraction: 35 percent of 9 is 315 / 100 = 3. A small
// value can come out as 0.
int32_t Percent(int32_t value, RuleConst percent) { return value * Rule::Const(percent) / 100; }

// The cast turns a negative index into a very large one, so the single comparison rejects both
// ends before the row is read.
bool InPlayRow(const auto& table, int32_t index) {
  return static_cast<uint32_t>(index) < table.size() && table[static_cast<size_t>(index)].InPlay();
}

// Renumbers a ranking from its last entry to its first as 2, 4, 6, ... and
// then moves the chosen entry by `step` places (a step of 0 keeps its place
// between its neighbours): odd values never tie with the even ones.
int32_t Moved(int32_t value, int32_t step, bool zeroUp) {
  // With 2, 4, 6 and a chosen value of 4, step 1 gives 7 (above 6), step -1 gives 1 (below 2), and
  // step 0 gives 5 with zeroUp or 3 without.
  return value + (step > 0 || (step == 0 && zeroUp) ? 2 * step + 1 : 2 * step - 1);
}

}  // namespace

// The balance may go below zero. Nothing is refused here, so a caller that must not overspend
// compares the cost first, as the miracle methods do.
void Rule::PayReliPt(GodRec& god, int32_t cost) {
  god.ReliPt->value = Clamp(god.ReliPt->value - cost, -kReliPtMax, kReliPtMax);
}

uint32_t Rule::MakeHero(int32_t god, const std::string& name, int32_t race, int32_t job, int32_t gender, int32_t quest,
                        int32_t character) {
  GodRec& g = GetGod(god);
  const RaceRec& r = GetRace(race);
  GetJob(job);
  CheckNatureId(character);
  auto hero = std::make_unique<HeroData>();
  // The god's alignment value is copied, and GetAlignSide later finds the hero's side from it.
  hero->Align = g.Align->value;
  hero->Name = name;
  hero->Race = race;
  hero->Job = job;
  hero->Gender = gender;
  hero->Quest = quest;
  hero->Character = character;
  hero->Level = 1;
  hero->Miracle.assign(HeroData::kMiracleCount, 0);

  DrawBetween(hero->Age, r.BirthAgeMin->value, r.BirthAgeMax->value);
  DrawBetween(hero->RetireAge, r.RetAgeMin->value, r.RetAgeMax->value);
  DrawBetween(hero->Charisma, r.CrsBonusMin->value, r.CrsBonusMax->value);
  hero->Nature.assign(HeroData::kNatureCount, 0);
  // Each nature uses one draw whatever its chance. A chance of 30 is met by 0..29, so 0 never
  // grants the nature and 100 always does.
  for (int32_t n = 1; n < kNatureKinds; ++n)
    if (GetRaceNature(race, n) > ZEVRandom::Next() % 100) hero->Nature[n] = 1;
  hero->Nature[character] = 1;
  hero->Capability.assign(HeroData::kSkillCount, 0);
  for (int32_t s = 1; s < kSkillKinds; ++s) {
    const int32_t cap = GetRaceCapability(race, s);
    // With a race figure of 50 and RaceCapLow at 80 the draw lies in 40..50. LevelUpHero later
    // uses the result as the percent chance that one try raises the skill.
    DrawBetween(hero->Capability[s], Percent(cap, RaceCapLow), cap);
  }
  hero->Skill.assign(HeroData::kSkillCount, 0);

  // The cost counts the heroes the god had before this one.
  const int32_t cost = GetRaceMakeCost(race, god);
  // The hero has to be in the list before the level-ups, because LevelUpHero finds it by ID.
  // Ownership passes on here, so the rest works through the returned pointer.
  HeroData* made = AddHero(0, std::move(hero));
  // Level stays 1 throughout, so of the job's nature list only entries with a level of 1 or less
  // can be granted here.
  for (int32_t i = 0; i < Const(HeroMakeStatusUpCnt); ++i) LevelUpHero(made->ID);
  // Runs after the last level-up, since the ID lists and bonuses are built from the final natures
  // and skills.
  RecalcHero(made);
  PayReliPt(g, cost);
  // Keeps the count current between runs of RecalcWorld, which counts the living heroes afresh.
  g.HeroCount += 1;
  return made->ID;
}

// A hero out of play is never brought back by a job change.
void Rule::ChangeHeroJob(int32_t god, uint32_t id, int32_t job, bool free) {
  HeroData* hero = FindHero(id);
  if (!hero || hero->HP <= 0) return;
  GetJob(job);
  hero->Job = job;
  hero->Level = 1;
  hero->Exp = 0;
  hero->HP = Percent(hero->HP, HeroJobChgHPVar);
  hero->MaxHP = Percent(hero->MaxHP, HeroJobChgHPVar);
  // Rounding can bring a living hero to 0, which would put it out of play: 1 HP at 50 percent
  // gives 0 and is raised back to 1.
  if (hero->HP < 1)
    hero->HP = 1;
  else if (hero->HP > hero->MaxHP)
    hero->HP = hero->MaxHP;
  hero->Charisma = Percent(hero->Charisma, HeroJobChgCrsmVar);
  // Only skills are cut. Natures and capabilities stay, so the hero relearns at its old rate.
  for (int32_t s = 1; s < kSkillKinds && s < static_cast<int32_t>(hero->Skill.size()); ++s)
    if (hero->Skill[s] != 0) hero->Skill[s] = Percent(hero->Skill[s], HeroJobChgSkillVar);
  // UseMiracleOnHero passes free as true and charges the miracle's own price instead.
  if (!free) PayReliPt(GetGod(god), Const(HeroJobChgCost));
  RecalcHero(hero);
}

// Adds the HP, skill and nature gains of one level. Raising Level and recalculating the hero are
// left to the caller, as in MakeHero.
void Rule::LevelUpHero(uint32_t id) {
  HeroData* hero = FindHero(id);
  if (!hero) return;
  const RaceRec& r = GetRace(hero->Race);
  const JobRec& j = GetJob(hero->Job);
  // Both start at 0 because an empty range leaves them untouched; the gain is then just the
  // minimum.
  int32_t d1 = 0;
  int32_t d2 = 0;
  DrawBetween(d1, 0, r.HPBonusMax->value - r.HPBonusMin->value);
  DrawBetween(d2, 0, j.HPBonusMax->value - j.HPBonusMin->value);
  int32_t gain = r.HPBonusMin->value + d1 + j.HPBonusMin->value + d2;
  // The limit is tested after both draws, so a hero at its limit uses as many HP draws as any
  // other. It looks at MaxHP before the gain: with a limit of 50, 49 may still rise by 8 to 57,
  // and from then on by 1.
  if (r.HPLimit->value <= hero->MaxHP) gain = 1;
  // HP and MaxHP rise by the same gain, so wounds remain: 20 of 30 with a gain of 5 becomes 25 of
  // 35.
  hero->HP = Clamp(hero->HP + gain, 0, kCountMax);
  hero->MaxHP = Clamp(hero->MaxHP + gain, 0, kCountMax);

  for (int32_t s = 1; s < kSkillKinds; ++s) {
    if (!skills[s].InPlay()) continue;
    // The job sets the number of tries and the capability the chance of each. Three tries at 60
    // raise the skill by 0 to 3, and each try draws even when the skill is already 100.
    const int32_t tries = GetJobSkill(hero->Job, s);
    for (int32_t t = 0; t < tries; ++t)
      if (ZEVRandom::Next() % 100 < hero->Capability.at(s)) hero->Skill.at(s) = Clamp(hero->Skill[s] + 1, 0, 100);
  }

  const ZEVDBRecordNumberArray& list = *j.NatList;
  // The list is read in threes: nature, lowest level, percent chance. The entry 5, 10, 30 offers
  // nature 5 from level 10 at 30 percent. An incomplete group at the end is ignored, and a skipped
  // entry makes no draw.
  for (size_t t = 0; t + 3 <= list.size(); t += 3) {
    const int32_t nature = list[t];
    if (!InPlayRow(natures, nature) || nature >= kNatureKinds || list[t + 1] > hero->Level) continue;
    if (ZEVRandom::Next() % 100 < list[t + 2]) hero->Nature.at(nature) = 1;
  }
}

// Of the remaining members, the one of highest charisma leads (the earliest
// on a tie).
void Rule::PromoteLeader(PartyData& party) {
  std::vector<HeroData*> members;
  HeroesFromIds(members, party.Member);
  if (members.empty()) return;
  const HeroData* best = members.front();
  for (const HeroData* h : members)
    if (h->Charisma > best->Charisma) best = h;
  const uint32_t leader = best->ID;
  // The front of Member is the leader's place, so promotion is a move to the front and the others
  // keep their order: A, B, C with C chosen becomes C, A, B.
  party.Member.erase(std::find(party.Member.begin(), party.Member.end(), leader));
  party.Member.insert(party.Member.begin(), leader);
}

void Rule::RetireHero(uint32_t id) {
  HeroData* hero = FindHero(id);
  if (!hero) return;
  if (hero->PartyId != 0) {
    PartyData* party = FindParty(hero->PartyId);
    if (!party || party->Member.empty()) return;
    // The last member's departure disbands the party, which also gives up its items and its area.
    if (party->Member.size() == 1 && party->Member.front() == id) {
      DisbandParty(party->ID);
    } else {
      // Read before the erase, which would put another hero at the front.
      const bool leader = party->Member.front() == id;
      party->Member.erase(std::remove(party->Member.begin(), party->Member.end(), id), party->Member.end());
      if (leader) {
        PromoteLeader(*party);
        party->Tie = Percent(party->Tie, TieLeaderDeadVar);
      }
    }
  }
  // HP of 0 is what marks a hero as out of play; the record itself stays in the list.
  hero->HP = 0;
  gods[GetAlignSide(hero->Align)].HeroCount -= 1;
}

uint32_t Rule::MakeParty(int32_t god, int32_t area, const std::string& name, const std::vector<uint32_t>& members) {
  GodRec& g = GetGod(god);
  GetArea(area);
  auto party = std::make_unique<PartyData>();
  party->Align = g.Align->value;
  party->Name = name;
  party->Area = area;
  // The order given is kept, so the first ID is the leader.
  party->Member = members;
  party->Miracle.assign(PartyData::kMiracleCount, 0);
  party->Appellation.assign(PartyData::kAppellationCount, 0);
  party->SlayCount.assign(PartyData::kSlayCount, 0);
  party->AreaMove.assign(PartyData::kAreaCount, 0);
  party->Moved = 1;  // a new party cannot move in the turn it is made
  PartyData* made = AddParty(0, std::move(party));
  // Comes before the ranking because it enters the party in its area's list and sets Area to 0 if
  // no member names a hero; SetPartyOrder reads that Area.
  RecalcParty(made);
  SetPartyOrder(made->ID, 0);
  g.PartyPt->value = Clamp(g.PartyPt->value - Const(PartyPtCost), 0, kCountMax);
  return made->ID;
}

void Rule::ReorgParty(uint32_t id, const std::string& name, const std::vector<uint32_t>& members) {
  PartyData* party = FindParty(id);
  if (!party) return;
  // Copied because the next steps overwrite the list, and heroes who leave must still be reached.
  const std::vector<uint32_t> old = party->Member;
  party->Name = name;
  party->Member = members;
  RecalcParty(party);
  // RecalcParty sets PartyId for the new members only. This pass looks up the party of the former
  // ones again, giving 0 to those now in none.
  for (uint32_t hero : old) RecalcHero(FindHero(hero));
}

void Rule::SetPartyOrder(uint32_t id, int32_t step) {
  PartyData* party = FindParty(id);
  if (!party) return;
  std::vector<uint32_t> ids;
  ListPartiesInArea(ids, GetAlignSide(party->Align), party->Area);
  // MoveParty calls this before RecalcParty has updated the area lists, so the party may have to
  // be added by hand.
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  std::vector<PartyData*> ranking;
  PartiesFromIds(ranking, ids);
  SortByOrder(ranking);
  // Three parties get 6, 4, 2 from first to last. Moving the middle one by step 1 makes it 7,
  // ahead of the first.
  int32_t order = 2;
  for (auto it = ranking.rbegin(); it != ranking.rend(); ++it, order += 2) (*it)->Order = order;
  party->Order = Moved(party->Order, step, true);
}

void Rule::DisbandParty(uint32_t id) {
  PartyData* party = FindParty(id);
  if (!party) return;
  const std::vector<uint32_t> old = party->Member;
  // Cleared before the heroes are recalculated, because RecalcHero searches the member lists and
  // would find this party again.
  party->Member.clear();
  for (uint32_t hero : old) RecalcHero(FindHero(hero));
  party->Item.clear();
  // RecalcParty then takes the party out of the area's list. The record stays.
  party->Area = 0;
  RecalcParty(party);
}

void Rule::MoveParty(uint32_t id, int32_t area) {
  PartyData* party = FindParty(id);
  if (!party) return;
  GetArea(area);
  party->Moved = 1;
  party->Area = area;
  // A rank from the former area means nothing in the new one, so it is dropped before the party is
  // ranked there.
  party->Order = 0;
  SetPartyOrder(id, 0);
  RecalcParty(party);
}

void Rule::GainPartyExp(uint32_t id, int32_t amount) {
  PartyData* party = FindParty(id);
  if (!party || party->Member.empty()) return;
  // The remainder is lost: 100 among 3 gives 33 each. Each hero gains at least 1, so 2 among 3
  // still gives 1 each.
  int32_t share = amount / static_cast<int32_t>(party->Member.size());
  if (share <= 0) share = 1;
  for (uint32_t member : party->Member)
    if (HeroData* hero = FindHero(member)) {
      hero->Exp = Clamp(hero->Exp + share, 0, kCountMax);
      RecalcHero(hero);
    }
}

void Rule::AddPartyItem(uint32_t id, uint32_t treasure) {
  PartyData* party = FindParty(id);
  if (party && std::find(party->Item.begin(), party->Item.end(), treasure) == party->Item.end())
    party->Item.push_back(treasure);
}

void Rule::GainPartyMorale(uint32_t id) {
  PartyData* party = FindParty(id);
  // A lone hero gains no morale. The bonus was clamped to 0..100 by the recalculation, so Tie can
  // only rise here.
  if (party && party->Member.size() > 1) party->Tie = Clamp(party->Tie + party->Bonus[BonusMorale], 0, 100);
}

void Rule::SetFacilityPri(int32_t side, int32_t area, int32_t facility, int32_t step) {
  if (GetAreaFacility(area, facility) == kNoFacility) return;
  WeightedIdList ranking;
  ListAreaFacilities(ranking, area, side);
  int32_t priority = 2;
  // GetFacilityPri returns a reference, so this writes straight into the side's priority array.
  for (auto it = ranking.rbegin(); it != ranking.rend(); ++it, priority += 2)
    GetFacilityPri(side, area, static_cast<int32_t>(it->id)) = priority;
  int32_t& chosen = GetFacilityPri(side, area, facility);
  // Unlike a party, a facility given step 0 goes just below its even number: 4 becomes 3.
  chosen = Moved(chosen, step, false);
}

void Rule::UseMiracleOnArea(int32_t god, int32_t miracle, int32_t area) {
  GodRec& g = GetGod(god);
  const MiracleRec& m = GetMiracle(miracle);
  int32_t& planned = GetMiraclePlan(GetAlignSide(g.Align->value), area, miracle);
  // A miracle already planned is not charged again. A price equal to the balance is accepted.
  if (planned != 0 || m.ReliPt->value > g.ReliPt->value) return;
  planned = 1;
  PayReliPt(g, m.ReliPt->value);
}

void Rule::UseMiracleOnParty(int32_t god, int32_t miracle, uint32_t id) {
  GodRec& g = GetGod(god);
  const MiracleRec& m = GetMiracle(miracle);
  CheckMiracleId(miracle);
  PartyData* party = FindParty(id);
  if (!party || party->Miracle.at(miracle) != 0 || m.ReliPt->value > g.ReliPt->value) return;
  const EffectIndex& effects = MiracleEffects(miracle);
  if (effects.Has(kCmdHeal)) {
    std::vector<HeroData*> members;
    HeroesFromIds(members, party->Member);
    for (HeroData* hero : members) hero->HP = hero->MaxHP;
  }
  if (effects.Has(kCmdMoveAgain)) party->Moved = 0;
  // Set before the recalculation, which reads this flag to add the miracle's bonuses.
  party->Miracle[miracle] = 1;
  RecalcParty(party);
  PayReliPt(g, m.ReliPt->value);
}

// A hero out of play takes no miracle: its healing or job change would bring
// it back.
void Rule::UseMiracleOnHero(int32_t god, int32_t miracle, uint32_t id) {
  GodRec& g = GetGod(god);
  const MiracleRec& m = GetMiracle(miracle);
  CheckMiracleId(miracle);
  HeroData* hero = FindHero(id);
  if (!hero || hero->HP <= 0 || hero->Miracle.at(miracle) != 0 || m.ReliPt->value > g.ReliPt->value) return;
  const EffectIndex& effects = MiracleEffects(miracle);
  int32_t x = 0;
  // The job change goes first, so healing fills the reduced MaxHP and the charisma gain is not
  // cut: 40 at 50 percent plus 10 gives 30, not 25.
  if (effects.Get(x, kCmdJobChange)) ChangeHeroJob(god, id, x, true);
  if (effects.Has(kCmdHeal)) hero->HP = hero->MaxHP;
  if (effects.Get(x, kCmdQuest)) hero->Quest = x;
  if (effects.Get(x, kCmdCharisma)) hero->Charisma = Clamp(hero->Charisma + x, 0, 100);
  hero->Miracle[miracle] = 1;
  RecalcHero(hero);
  // The party follows the hero, because its values draw on the members' natures and skills and on
  // the leader's quest and charisma.
  if (hero->PartyId != 0) RecalcParty(FindParty(hero->PartyId));
  PayReliPt(g, m.ReliPt->value);
}
