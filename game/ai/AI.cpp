/*
 * Plans the turn of a god played by the computer on a snapshot of the rules' state. Prepare copies
 * gods, areas, heroes and parties into plans; PlanTurn and PlanAutoMoves then score the options on
 * these plans and carry out the chosen ones through Rule. The main choices share one pattern: a
 * List method fills a list of weighted candidates, the list is sorted and its front is taken.
 * Later steps read the plans, so a plan must be refreshed after a rule call changes its hero or
 * party. The forecast for the other sides changes plans only.
 */
#include "game/ai/AI.h"

#include <algorithm>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVRandom.h"
#include "game/ai/AIHost.h"
#include "game/ai/AIRuleAccess.h"
#include "game/rules/EffectCmd.h"
#include "game/rules/QuestKind.h"
#include "game/rules/RuleLimits.h"

// All arithmetic is signed 32-bit and wraps (the build uses -fwrapv), with the
// operations in the order the rules give them, so that the same state always
// gives the same plan. The random draws happen in a fixed order too: a test
// pins them.

namespace {

int32_t Draw() { return ZEVRandom::Next(); }

// x % (bound) for a bound that valid data keeps positive; without one there
// is no draw and nothing is added.
int32_t DrawBelow(int32_t bound) { return bound > 0 ? Draw() % bound : 0; }

// An index outside the list reads as 0, so a short skill list counts as having no skill there.
int32_t At(const auto& v, int32_t i) { return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : 0; }

bool Contains(const auto& list, uint32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

int32_t MemberCount(const PartyData& party) { return int32_t(party.Member.size()); }

// A party at less than half of its member limit is not worth forming.
bool HalfFull(const PartyData& party) {
  // 2 members of 4 give 50 and pass, 2 of 5 give 40 and fail. A limit of 0 fails without dividing.
  return party.MemberLimit != 0 && MemberCount(party) * 100 / party.MemberLimit >= 50;
}

}  // namespace

AI::AI(AIHost& host) : host_(host) {}

AI::~AI() = default;

Rule& AI::rule() const { return host_.GetRule(); }

// ---------------------------------------------------------------- snapshot

namespace {

// The plans of the last snapshot go back to the spares, to be taken again.
template <class Plan>
void Retire(std::vector<std::unique_ptr<Plan>>& plans, std::vector<std::unique_ptr<Plan>>& spares) {
  for (auto& plan : plans) spares.push_back(std::move(plan));
  plans.clear();
}

// A spare plan reset to the record, else a new one: every planning would
// otherwise copy every hero and party into fresh storage.
template <class Plan, class Record>
Plan* Reuse(std::vector<std::unique_ptr<Plan>>& plans, std::vector<std::unique_ptr<Plan>>& spares,
            const Record& record) {
  if (spares.empty()) {
    plans.push_back(std::make_unique<Plan>(record));
  } else {
    spares.back()->Reset(record);
    plans.push_back(std::move(spares.back()));
    spares.pop_back();
  }
  // The pointer survives growth of the vector, which holds owners and not the plans themselves.
  // The next Prepare retires the plan and may reset it to another record.
  return plans.back().get();
}

}  // namespace

// Takes the snapshot anew and must run before either planning method: without god plans both
// return at once. Hero and party plans are recycled, god and area plans are built afresh, which
// also clears the Taken flags.
void AI::Prepare() {
  godPlans_.clear();
  areaPlans_.clear();
  Retire(heroPlans_, spareHeroPlans_);
  Retire(partyPlans_, sparePartyPlans_);
  characterNatures_.clear();
  Rule& r = rule();
  for (int32_t g = 0; g < 3 && g < GodCount(r); ++g) AddGodPlan(Val(r.GetGod(g).ID));
  // Every area gets a plan, even one not in play, because FindAreaPlan uses the area number as the
  // index.
  for (int32_t a = 0; a < kAreaKinds && a < AreaCount(r); ++a) {
    auto plan = std::make_unique<AreaPlan>();
    plan->AreaId = Val(r.GetArea(a).ID);
    areaPlans_.push_back(std::move(plan));
  }
  // Heroes without HP and parties in area 0 get no plan, so FindHeroPlan can return null for a
  // member of a party.
  for (const auto& hero : Heroes(r))
    if (hero->HP != 0) AddHeroPlan(hero.get());
  for (const auto& party : Parties(r))
    if (party->Area != 0) AddPartyPlan(party.get());
  // Collects the natures that MakeHeroes may give a new hero as its character.
  for (int32_t n = 1; n < kNatureKinds && n < NatureCount(r); ++n) {
    const NatureRec& nature = r.GetNature(n);
    if (nature.InPlay() && Val(nature.Character) != 0) characterNatures_.push_back(Val(nature.ID));
  }
}

GodPlan* AI::FindOwnGodPlan() {
  for (auto& plan : godPlans_)
    if (plan->GodId == god_) return plan.get();
  return nullptr;
}

// The first plan of another god in vector order: with the plans of gods 0, 1
// and 2 that is the neutral god's for either player god.
GodPlan* AI::FindRivalGodPlan() {
  for (auto& plan : godPlans_)
    if (plan->GodId != god_) return plan.get();
  return nullptr;
}

HeroPlan* AI::FindHeroPlan(uint32_t heroId) {
  for (auto& plan : heroPlans_)
    if (plan->ID == heroId) return plan.get();
  return nullptr;
}

GodPlan* AI::AddGodPlan(int32_t godId) {
  auto plan = std::make_unique<GodPlan>();
  plan->GodId = godId;
  godPlans_.push_back(std::move(plan));
  return godPlans_.back().get();
}

// A null hero gives a null plan, so the result of a lookup can be passed straight in.
HeroPlan* AI::AddHeroPlan(const HeroData* hero) { return hero ? Reuse(heroPlans_, spareHeroPlans_, *hero) : nullptr; }

PartyPlan* AI::AddPartyPlan(const PartyData* party) {
  return party ? Reuse(partyPlans_, sparePartyPlans_, *party) : nullptr;
}

void AI::RefreshHeroPlan(HeroPlan& plan) {
  // Copies only the record part. What the planning has worked out in the plan stays, and a hero
  // the rules no longer know leaves the plan as it was.
  if (const HeroData* hero = rule().FindHero(plan.ID)) static_cast<HeroData&>(plan) = *hero;
}

void AI::RefreshPartyPlan(PartyPlan& plan) {
  // This also overwrites the area, so it suits parties whose real position counts and would undo a
  // forecast.
  if (const PartyData* party = rule().FindParty(plan.ID)) static_cast<PartyData&>(plan) = *party;
}

AreaPlan* AI::FindAreaPlan(int32_t area) {
  // Null for a number outside the table; callers use this as their range check.
  return area >= 0 && size_t(area) < areaPlans_.size() ? areaPlans_[size_t(area)].get() : nullptr;
}

int32_t AI::OwnSide() const { return int32_t(GetAlignSide(Val(rule().GetGod(god_).Align))); }

bool AI::IsOwnSide(int32_t align) const { return int32_t(GetAlignSide(align)) == OwnSide(); }

// ------------------------------------------------------------- evaluations

int32_t AI::SideOf(const GodPlan& god) const { return int32_t(GetAlignSide(Val(rule().GetGod(god.GodId).Align))); }

void AI::CollectGodHeroes(const GodPlan& god, std::vector<HeroPlan*>& out) {
  out.clear();
  const int32_t side = SideOf(god);
  for (auto& hero : heroPlans_)
    if (int32_t(GetAlignSide(hero->Align)) == side) out.push_back(hero.get());
}

// The sum of the levels of all heroes on the god's side, not the level of the god itself.
// MakeHeroes compares it between the two gods.
void AI::CalcGodLevel(GodPlan& god) {
  std::vector<HeroPlan*> heroes;
  CollectGodHeroes(god, heroes);
  god.Level = 0;
  for (const HeroPlan* hero : heroes) god.Level += hero->Level;
}

// Weighs races and jobs by their rarity among the heroes of the side, so that new heroes fill
// gaps.
void AI::CalcRaceJobWeights(GodPlan& god) {
  std::vector<HeroPlan*> heroes;
  CollectGodHeroes(god, heroes);
  god.RaceCounts.fill(0);
  god.JobCounts.fill(0);
  for (const HeroPlan* hero : heroes) {
    if (hero->Race >= 0 && hero->Race < kRaceKinds) ++god.RaceCounts[size_t(hero->Race)];
    if (hero->Job >= 0 && hero->Job < kJobKinds) ++god.JobCounts[size_t(hero->Job)];
  }
  const int32_t n = int32_t(heroes.size());
  for (size_t i = 1; i < 16; ++i) {
    // With 3 of 8 heroes of a race, 300 / 8 is 37 and the weight 63. With no heroes each weight is
    // 100. Index 0 is not written.
    god.RaceWeights[i] = n == 0 ? 100 : 100 - god.RaceCounts[i] * 100 / n;
    god.JobWeights[i] = n == 0 ? 100 : 100 - god.JobCounts[i] * 100 / n;
  }
}

void AI::CalcSkillWeights(GodPlan& god) {
  std::vector<HeroPlan*> heroes;
  CollectGodHeroes(god, heroes);
  god.SkillSums.fill(0);
  int32_t total = 0;
  for (const HeroPlan* hero : heroes)
    for (int32_t s = 1; s < kSkillKinds; ++s) {
      god.SkillSums[size_t(s)] += At(hero->Skill, s);
      total += At(hero->Skill, s);
    }
  // The same rarity measure, but the share is that of one skill in the sum of all skills: 50
  // points out of 200 give 75.
  for (size_t s = 1; s < 16; ++s) god.SkillWeights[s] = total == 0 ? 100 : 100 - god.SkillSums[s] * 100 / total;
}

// Rates each skill as a percentage of what a hero of this race, job and level should have.
// ListJobCandidates builds on these values.
void AI::CalcHeroValue(HeroPlan& hero) {
  Rule& r = rule();
  hero.Values.fill(0);
  const int32_t jobId = Val(r.GetJob(hero.Job).ID);
  for (int32_t s = 1; s < kSkillKinds; ++s) {
    if (!InPlay(r.skills, s)) continue;
    const int32_t c = Rule::GetRaceCapability(hero.Race, s);
    const int32_t mean = (c * Rule::Const(RaceCapLow) / 100 + c) / 2;
    // If RaceCapLow were 50, a capability of 80 would give a mean of (40 + 80) / 2 = 60. Over 5
    // level steps and with a job skill of 50 that makes 150 expected, so a hero with 180 rates
    // 120.
    const int32_t expected = mean * (hero.Level + Rule::Const(HeroMakeStatusUpCnt)) * Rule::GetJobSkill(jobId, s) / 100;
    hero.Values[size_t(s)] = expected == 0 ? 0 : At(hero.Skill, s) * 100 / expected;
  }
}

// Scores how well the hero's values suit each job. CalcHeroValue has to run first.
void AI::ListJobCandidates(HeroPlan& hero) {
  Rule& r = rule();
  hero.JobCandidates.clear();
  for (int32_t j = 1; j < kJobKinds && j < JobCount(r); ++j) {
    if (!r.GetJob(j).InPlay()) continue;
    int32_t sum = 0;
    for (int32_t s = 1; s < kSkillKinds; ++s)
      if (InPlay(r.skills, s)) sum += hero.Values[size_t(s)] * Rule::GetJobSkill(j, s) / 100;
    // Level 3 with a sum of 200 scores 60. The division drops small results: level 1 with a sum
    // below 10 scores 0 and is not listed.
    const int32_t score = hero.Level * sum * 10 / 100;
    if (score > 0) hero.JobCandidates.push_back(WeightedId{uint32_t(j), score});
  }
}

// The mean of the members' HP percentages. A member without a plan adds nothing but still counts
// in the divisor: one at 50 percent and one without HP give 25. An empty party keeps its old
// value.
void AI::CalcPartyHp(PartyPlan& party) {
  const int32_t n = MemberCount(party);
  if (n == 0) return;
  int32_t sum = 0;
  for (uint32_t id : party.Member)
    if (const HeroPlan* hero = FindHeroPlan(id)) sum += hero->MaxHP == 0 ? 0 : hero->HP * 100 / hero->MaxHP;
  party.HpPercent = sum / n;
}

void AI::CalcPartyLevelFactor(PartyPlan& party) {
  const int32_t n = MemberCount(party);
  if (n == 0) return;
  int32_t sum = 0;
  for (uint32_t id : party.Member)
    if (const HeroPlan* hero = FindHeroPlan(id)) sum += hero->Level;
  // The mean is cut to a whole number first: levels 3 and 4 give 3, then 22, and a factor of 78. A
  // mean of 14 or more makes the factor negative, which turns the attraction of monsters and
  // enemies in ListMoveCandidates into a penalty.
  party.LevelFactor = 100 - sum / n * 750 / 100;
}

// Adds up one average per member, taken over the skills the hero has that are not marked
// VsMonster, and then the party's fighting bonuses.
void AI::CalcPartyStrength(PartyPlan& party) {
  Rule& r = rule();
  int32_t strength = 0;
  for (uint32_t id : party.Member) {
    const HeroPlan* hero = FindHeroPlan(id);
    if (!hero) continue;
    const int32_t hp = hero->MaxHP == 0 ? 0 : hero->HP * 100 / hero->MaxHP;
    int32_t total = 0;
    int32_t counted = 0;
    for (int32_t s = 1; s < kSkillKinds; ++s) {
      const int32_t skill = At(hero->Skill, s);
      if (!InPlay(r.skills, s) || Val(SkillRow(r, s).VsMonster) != 0 || skill == 0) continue;
      // A negative skill is counted with nothing to add.
      if (skill > 0) total += std::max(1, hp * skill / 100);
      ++counted;
    }
    if (counted != 0) strength += total / counted;
  }
  party.Strength = strength + party.Bonus[BonusSupport] + party.Bonus[BonusInitiative] + party.Bonus[BonusRob];
}

void AI::CalcPartyTotalLevel(PartyPlan& party) {
  party.TotalLevel = 0;
  for (uint32_t id : party.Member)
    if (const HeroPlan* hero = FindHeroPlan(id)) party.TotalLevel += hero->Level;
}

// Grows with wounds and with carried treasures of power or god level. It reads HpPercent, so
// CalcPartyHp must come first.
void AI::CalcPartyNeed(PartyPlan& party) {
  Rule& r = rule();
  // At 40 percent HP the need starts at 30.
  int32_t need = (100 - party.HpPercent) * 50 / 100;
  for (uint32_t item : party.Item) {
    if (!InPlay(r.treasures, item)) continue;
    const EffectIndex& effects = r.ItemEffects(int32_t(item));
    need += 10 * effects.Arg(kCmdPower) + 10 * effects.Arg(kCmdGodLevel);
  }
  party.Need = need;
}

// Sums what the party faces in its area: the strength of parties of other sides and the level of a
// monster. Their plan areas count, so the forecast must have run before.
void AI::CalcPartyThreat(PartyPlan& party) {
  Rule& r = rule();
  // Cleared first, because the bits from an earlier area would otherwise stay set.
  party.Situation &= ~(PartyPlan::EnemyHere | PartyPlan::EnemyAndTreasure | PartyPlan::MonsterHere);
  const int32_t side = int32_t(GetAlignSide(party.Align));
  int32_t threat = 0;
  for (const auto& other : partyPlans_) {
    if (other.get() == &party || int32_t(GetAlignSide(other->Align)) == side || other->Area != party.Area) continue;
    party.Situation |= PartyPlan::EnemyHere;
    if (!party.Item.empty()) party.Situation |= PartyPlan::EnemyAndTreasure;
    threat += other->Strength;
  }
  if (party.Area >= 0 && party.Area < AreaCount(r)) {
    const int32_t monster = Val(r.GetArea(party.Area).MonsterID);
    if (monster != 0 && monster < MonsterCount(r)) {
      party.Situation |= PartyPlan::MonsterHere;
      threat += Val(r.GetMonster(monster).Level);
    }
  }
  party.Threat = threat;
}

// Scores each pair of race and job in the god's job filter. The weights are worked out again on
// every call, since MakeHeroes adds a hero between calls.
void AI::ListHeroMakeCandidates(GodPlan& god) {
  Rule& r = rule();
  CalcRaceJobWeights(god);
  CalcSkillWeights(god);
  god.HeroMakeCandidates.clear();
  for (uint32_t key : r.GetGod(god.GodId).JobFilter) {
    // The key holds the race in its low 16 bits and the job above them: 0x00030002 is race 2 with
    // job 3.
    const int32_t race = int32_t(key & 0xFFFF);
    const int32_t job = int32_t(key >> 16);
    if (race >= kRaceKinds || race >= RaceCount(r) || job >= kJobKinds) continue;
    const RaceRec& row = r.GetRace(race);
    // The mean retiring age less the mean starting age: 40 to 60 and 16 to 20 give 50 - 18 = 32.
    const int32_t lifetime =
        (Val(row.RetAgeMax) + Val(row.RetAgeMin)) / 2 - (Val(row.BirthAgeMax) + Val(row.BirthAgeMin)) / 2;
    const int32_t charisma = (Val(row.CrsBonusMax) + Val(row.CrsBonusMin)) / 2;
    const int32_t health = (Val(row.HPBonusMax) + Val(row.HPBonusMin)) / 2;
    // A job weight of 63 and a race weight of 100 give 189 + 300 = 489.
    const int32_t scarcity = god.JobWeights[size_t(job)] * 300 / 100 + god.RaceWeights[size_t(race)] * 300 / 100;
    int32_t skills = 0;
    for (int32_t s = 1; s < kSkillKinds; ++s) {
      const int32_t weight = god.SkillWeights[size_t(s)];
      skills += weight * Rule::GetRaceCapability(race, s) / 100 + weight * Rule::GetJobSkill(job, s) / 100;
    }
    const int32_t cost = r.GetRaceMakeCost(race, god.GodId);
    // A tenth of the cost is taken off, so a cost of 200 lowers the score by 20.
    const int32_t score = lifetime + charisma + health + scarcity + skills - cost * 10 / 100;
    if (score > 0) god.HeroMakeCandidates.push_back(WeightedId{key, score});
  }
}

void AI::ListPartyLeaderCandidates(GodPlan& god) {
  // The heroes of CollectGodHeroes, by their index in the hero plans.
  const int32_t side = SideOf(god);
  god.LeaderCandidates.clear();
  for (size_t i = 0; i < heroPlans_.size(); ++i) {
    const HeroPlan& hero = *heroPlans_[i];
    if (int32_t(GetAlignSide(hero.Align)) != side) continue;
    // The candidate's id is an index into heroPlans_ and not a hero ID. PartyId must be fresh
    // here, which is why RefreshMemberPlans follows each change of a party.
    if (hero.PartyId == 0 && hero.Charisma > 0) god.LeaderCandidates.push_back(WeightedId{uint32_t(i), hero.Charisma});
  }
}

// Each candidate is scored on a trial party with the party's ID 0, so that the
// recalculation attaches no real hero to it.
void AI::ListPartyMemberCandidates(GodPlan& god, const PartyData& party) {
  Rule& r = rule();
  const int32_t side = SideOf(god);
  god.MemberCandidates.clear();
  for (size_t i = 0; i < heroPlans_.size(); ++i) {
    const HeroPlan& hero = *heroPlans_[i];
    if (int32_t(GetAlignSide(hero.Align)) != side) continue;
    // Members already picked for the trial have no PartyId yet, so the member list is searched as
    // well.
    if (hero.PartyId != 0 || Contains(party.Member, hero.ID)) continue;
    PartyData trial;
    trial.Member = party.Member;
    trial.Member.push_back(hero.ID);
    r.RecalcParty(&trial);
    // The limit is worked out again with the new member; a hero who leaves the party over its
    // limit is passed over.
    if (trial.MemberLimit < MemberCount(trial)) continue;
    int32_t score = 0;
    for (int32_t s = 1; s < kSkillKinds; ++s) {
      // Only a rise of the party's best skill counts: from 40 to 55 adds 15, while a hero below
      // the best adds nothing.
      const int32_t gain = At(trial.SkillBest, s) - At(party.SkillBest, s);
      if (gain > 0) score += gain;
    }
    // Unlike the skills, a bonus that falls counts against the hero.
    auto gain = [&](BonusKind kind) { return trial.Bonus[kind] - party.Bonus[kind]; };
    switch (party.QuestKind) {
      case QuestService:
        score += gain(BonusService);
        break;
      case QuestMission:
        score += gain(BonusMission);
        break;
      case QuestAdventure:
        score += gain(BonusAdventure);
        break;
      default:
        break;
    }
    score += gain(BonusHeal) + gain(BonusMorale) + gain(BonusRob) + gain(BonusInitiative) + gain(BonusSupport);
    if (score > 0) god.MemberCandidates.push_back(WeightedId{uint32_t(i), score});
  }
}

void AI::ListPartyAreaCandidates(GodPlan& god) {
  Rule& r = rule();
  god.AreaCandidates.clear();
  for (size_t a = 0; a < areaPlans_.size(); ++a) {
    if (!r.GetArea(int32_t(a)).InPlay() || !r.CanMakeParty(god.GodId, int32_t(a))) continue;
    // A random weight of 0 to 10 leaves the choice among the permitted areas to chance. A weight
    // of 0 stays listed, so one permitted area is enough.
    god.AreaCandidates.push_back(WeightedId{uint32_t(areaPlans_[a]->AreaId), Draw() % 11});
  }
}

// Weighs miracles by how they fit the party's situation bits, threat and HP, all of which must be
// set beforehand; AssessSituations does this for the first two.
void AI::ListPartyMiracleCandidates(PartyPlan& party) {
  Rule& r = rule();
  party.MiracleCandidates.clear();
  const int32_t god = Val(r.GetGodOfAlign(party.Align).ID);
  const uint32_t bits = party.Situation;
  for (int32_t m = 1; m < kMiracleKinds && m < MiracleCount(r); ++m) {
    const MiracleRec& miracle = r.GetMiracle(m);
    if (!miracle.InPlay() || !r.CanUseMiracle(god, Val(miracle.ID))) continue;
    const EffectIndex& effects = r.MiracleEffects(m);
    int32_t w = 0;
    if (effects.Has(kCmdService) && (bits & PartyPlan::ServiceTarget)) w = 10;
    if (effects.Has(kCmdMission) && (bits & PartyPlan::MissionTarget)) w += 10;
    if (effects.Has(kCmdAdventure) && (bits & PartyPlan::AdventureTarget)) w += 10;
    // The draw goes from 0 to the threat, and it takes place only when the effect and the
    // situation match, so the number of draws depends on the state.
    if (effects.Has(kCmdSupport) && (bits & (PartyPlan::EnemyHere | PartyPlan::MonsterHere)))
      w += DrawBelow(party.Threat + 1);
    if (effects.Has(kCmdInitiative) && (bits & PartyPlan::EnemyHere)) w += DrawBelow(party.Threat + 1);
    if (effects.Has(kCmdRob) && (bits & PartyPlan::EnemyAndTreasure)) w += DrawBelow(party.Threat + 1);
    // At 30 percent HP healing adds 20; at 80 percent it takes off 30, which can drop a miracle
    // that has other uses.
    if (effects.Has(kCmdHeal)) w += 50 - party.HpPercent;
    if (w > 0) party.MiracleCandidates.push_back(WeightedId{uint32_t(m), w});
  }
}

// ---------------------------------------------------------- moves, routes

void AI::CalcAreaDanger(PartyPlan& party) {
  Rule& r = rule();
  const int32_t side = int32_t(GetAlignSide(party.Align));
  // The parties of the other sides, found once for all the areas.
  enemies_.clear();
  for (const auto& other : partyPlans_)
    if (int32_t(GetAlignSide(other->Align)) != side) enemies_.push_back(other.get());
  for (auto& plan : areaPlans_) {
    const AreaRec& area = r.GetArea(plan->AreaId);
    if (!area.InPlay()) continue;
    int32_t danger = 0;
    const int32_t monsterId = Val(area.MonsterID);
    if (monsterId != 0 && monsterId < MonsterCount(r)) {
      const MonsterRec& monster = r.GetMonster(monsterId);
      const int32_t maxHp = Val(monster.MaxHP);
      const int32_t monsterHp = maxHp == 0 ? 0 : Val(area.MonsterHP) * 100 / maxHp;
      const auto& skills = Val(monster.Skill);
      for (int32_t s = 1; s < kSkillKinds; ++s) {
        if (!InPlay(r.skills, s)) continue;
        // A best skill of 60 at 50 percent HP and a service bonus of 20 give 30 + 10 = 40. Against
        // a monster skill of 80 at full HP that adds 40 to the danger.
        const int32_t partyEdge = At(party.SkillBest, s) * party.HpPercent / 100 + party.Bonus[BonusService] * 50 / 100;
        const int32_t monsterEdge = At(skills, s) > 0 ? std::max(1, monsterHp * At(skills, s) / 100) : 0;
        if (partyEdge < monsterEdge) danger += monsterEdge - partyEdge;
        const int32_t partyMass = At(party.SkillSum, s) * party.HpPercent / 100;
        // The second comparison sets the party's summed skill against the monster's attacks: 3
        // attacks with an edge of 80 make 120, so a sum of 100 at 50 percent HP adds another 70.
        const int32_t monsterMass = Val(monster.AtkCount) * monsterEdge * 50 / 100;
        if (partyMass < monsterMass) danger += monsterMass - partyMass;
      }
    }
    for (const PartyPlan* other : enemies_) {
      // An enemy counts both where it stands and where the forecast has put it, but once if these
      // are the same area.
      if (other->CurrentArea != plan->AreaId && other->Area != plan->AreaId) continue;
      // Only the strength beyond the party's own is a danger.
      if (other->Strength > party.Strength) danger += other->Strength - party.Strength;
    }
    plan->Danger = danger;
  }
}

// Breadth first from the party's area, so every area is labelled once, with
// its distance along the shortest path that enters no dangerous area (the
// party's own area is labelled whatever its danger).
void AI::CalcAreaDistances(PartyPlan& party) {
  // A distance of 0 means not reached. The party's own area gets 1, so each distance is the number
  // of steps plus one.
  for (auto& plan : areaPlans_) plan->Distance = 0;
  Rule& r = rule();
  frontier_.clear();
  auto label = [&](int32_t area, int32_t distance) {
    AreaPlan* plan = FindAreaPlan(area);
    if (!plan || plan->Distance != 0 || (plan->Danger > 0 && distance > 1) || !r.GetArea(area).InPlay()) return;
    plan->Distance = distance;
    frontier_.push_back(area);
  };
  label(party.Area, 1);
  // Goes by index because label appends to the list while it is being walked; an iterator could be
  // left dangling.
  for (size_t i = 0; i < frontier_.size(); ++i) {
    const int32_t area = frontier_[i];
    const int32_t distance = FindAreaPlan(area)->Distance;
    for (int32_t link : Val(r.GetArea(area).Link)) {
      if (link < 0 || link >= AreaCount(r)) continue;
      const AreaRec& next = r.GetArea(link);
      if (next.InPlay()) label(Val(next.ID), distance + 1);
    }
  }
}

// Values an area for the party's quest and, as a side effect, stores the value and the target bits
// in the party. The last call decides what stays there.
int32_t AI::EvalArea(int32_t area, PartyPlan& party) {
  Rule& r = rule();
  if (!FindAreaPlan(area) || area >= AreaCount(r)) return 0;
  GodPlan* god = nullptr;
  const int32_t godId = Val(r.GetGodOfAlign(party.Align).ID);
  for (auto& plan : godPlans_)
    if (plan->GodId == godId) god = plan.get();
  if (!god) return 0;
  const AreaRec& row = r.GetArea(area);
  const int32_t race = Val(row.Race);
  party.Situation &= ~(PartyPlan::ServiceTarget | PartyPlan::MissionTarget | PartyPlan::AdventureTarget);
  int32_t value = 0;
  switch (party.QuestKind) {
    case QuestAdventure: {
      const int32_t item = Val(row.Item);
      if (item == 0 || item >= ItemCount(r)) break;
      const EffectIndex& effects = r.ItemEffects(item);
      int32_t v = 200;
      if (effects.Has(kCmdPower)) v = 10 * effects.Arg(kCmdPower) + 200;
      // An item with power 3 and god level 1 is worth 230 + 50 = 280. With an adventure bonus of
      // 20 the area's value is 50 * 280 / 100 = 140.
      v += 50 * effects.Arg(kCmdGodLevel);
      for (int32_t cmd : {kCmdCharisma, kCmdService, kCmdMission, kCmdAdventure, kCmdSupport, kCmdInitiative, kCmdRob})
        v += 2 * effects.Arg(cmd);
      v += effects.Arg(kCmdMorale) + effects.Arg(kCmdHealBonus);
      std::vector<int32_t> natures;
      effects.Collect(natures, kCmdNature);
      for (int32_t n : natures)
        if (n > 0 && n < NatureCount(r) && r.GetNature(n).InPlay() && !party.NatureSet.count(uint32_t(n))) v += 100;
      party.Situation |= PartyPlan::AdventureTarget;
      value = party.Bonus[BonusAdventure] * 250 / 100 * v / 100;
      break;
    }
    case QuestMission: {
      // An area that already has the party's alignment offers nothing to a mission.
      if (Val(row.Align) == party.Align) break;
      const int32_t religion = race >= 0 && race < RaceCount(r) ? Val(r.GetRace(race).Religion) : 0;
      // A base of 100 and a religion of 80 give 80, then 60. An area of side 0 adds 75, which
      // makes 135.
      int32_t v = r.GetAreaReliPtBase(area) * religion / 100 * 75 / 100;
      if (int32_t(GetAlignSide(Val(row.Align))) == 0) v += 75;
      party.Situation |= PartyPlan::MissionTarget;
      value = party.Bonus[BonusMission] * 250 / 100 * v / 100;
      break;
    }
    case QuestService: {
      // The most valuable facility alone decides; several do not add up. Facilities of the party's
      // own alignment are passed over.
      int32_t best = 0;
      for (int32_t f = 1; f < 16 && f < FacilityCount(r); ++f) {
        const int32_t align = Rule::GetAreaFacility(area, f);
        if (align == kNoFacility || align == party.Align) continue;
        const EffectIndex& effects = r.FacilityEffects(f);
        int32_t v = 100 * effects.Arg(kCmdPower) + effects.Arg(kCmdScale) + 10 * effects.Arg(kCmdSecure) +
                    10 * effects.Arg(kCmdAlign);
        std::vector<int32_t> jobs;
        // A facility with job effects gains half of each job's rarity weight, and once the rarity
        // weight of the area's race.
        if (effects.Collect(jobs, kCmdJob)) {
          for (int32_t j : jobs)
            if (j > 0 && j < kJobKinds && j < JobCount(r) && r.GetJob(j).InPlay())
              v += god->JobWeights[size_t(j)] * 50 / 100;
          const int32_t raceId = race >= 0 && race < RaceCount(r) ? Val(r.GetRace(race).ID) : 0;
          if (raceId > 0 && raceId < kRaceKinds) v += god->RaceWeights[size_t(raceId)];
        }
        best = std::max(best, v);
      }
      value = party.Bonus[BonusService] * 250 / 100 * best / 100;
      if (best != 0) party.Situation |= PartyPlan::ServiceTarget;
      break;
    }
    default:
      break;
  }
  party.AreaValue = value;
  return value;
}

// Weighs every area the party can reach. It needs the danger and the distances worked out for this
// same party.
void AI::ListMoveCandidates(PartyPlan& party) {
  Rule& r = rule();
  party.MoveCandidates.clear();
  const int32_t ownHoly = Val(r.GetGodOfAlign(party.Align).Holy);
  const int32_t rivalHoly = Val(r.GetRivalGodOfAlign(party.Align).Holy);
  const int32_t side = int32_t(GetAlignSide(party.Align));
  for (auto& plan : areaPlans_) {
    if (plan->Distance == 0) continue;
    const AreaRec& area = r.GetArea(plan->AreaId);
    // One draw of 10 to 25 for each reachable area breaks up equal choices.
    int32_t w = Draw() % 16 + 10;
    const int32_t areaSide = int32_t(GetAlignSide(Val(area.Align)));
    if (areaSide == side) w += 50;
    if (areaSide == 0) w += 25;
    if (plan->Danger == 0) w += 50;
    w += EvalArea(plan->AreaId, party);
    for (uint32_t item : party.Item) {
      if (!InPlay(r.treasures, item)) continue;
      const int32_t type = Val(r.GetItem(int32_t(item)).Type);
      // Draws a party carrying an item of type 0 to its own holy area and one carrying type 1 to
      // the rival's, strongly enough to outweigh most of the smaller terms.
      if (type == 0 && plan->AreaId == ownHoly) w += 500;
      if (type == 1 && plan->AreaId == rivalHoly) w += 1000;
    }
    const int32_t monster = Val(area.MonsterID);
    // Level 4 with a level factor of 78 adds 60 * 78 / 100 = 46.
    if (monster != 0 && monster < MonsterCount(r))
      w += Val(r.GetMonster(monster).Level) * 1500 / 100 * party.LevelFactor / 100;
    // Compares exact alignments, while the danger compares sides. A total level of 7 and a factor
    // of 78 add 54 and the party's need.
    for (const auto& other : partyPlans_)
      if (other->Area == plan->AreaId && other->Align != party.Align)
        w += party.TotalLevel * 1000 / 100 * party.LevelFactor / 100 + party.Need;
    // Another party of the god already heads for this area, so the penalty spreads the parties
    // out.
    if (plan->Flags & AreaPlan::Taken) w -= 200;
    // Each step away costs 50, with nothing taken off the party's own area, and each point of
    // danger costs 100.
    w += (5000 - 5000 * plan->Distance) / 100 - plan->Danger * 10000 / 100;
    // Stored even when the area is not listed, since TraceRoute chooses between equally long ways
    // by this weight.
    plan->Weight = w;
    if (w > 0) party.MoveCandidates.push_back(WeightedId{uint32_t(plan->AreaId), w});
  }
}

void AI::MakeRoute(PartyPlan& party, int32_t target) {
  const AreaPlan* plan = FindAreaPlan(target);
  if (!plan) return;
  party.Route.clear();
  TraceRoute(party, target, plan->Distance);
}

// Walks from the target back to the party by distances that fall by one. The route therefore
// starts with the target and ends with the next step: from area 1 over 3 to 5 it is {5, 3}. A
// target equal to the party's own area leaves it empty.
void AI::TraceRoute(PartyPlan& party, int32_t area, int32_t distance) {
  if (area == party.Area) return;
  party.Route.push_back(area);
  Rule& r = rule();
  if (area < 0 || area >= AreaCount(r)) return;
  const AreaRec& row = r.GetArea(area);
  if (!row.InPlay()) return;
  std::vector<WeightedId> steps;
  // Looks for the way back among the links of the area itself, so it relies on links that go both
  // ways.
  for (int32_t link : Val(row.Link)) {
    const AreaPlan* plan = FindAreaPlan(link);
    if (!plan || link >= AreaCount(r) || !r.GetArea(link).InPlay()) continue;
    // The test against 0 matters at distance 1, where unreached areas would otherwise match.
    if (plan->Distance != 0 && plan->Distance == distance - 1)
      steps.push_back(WeightedId{uint32_t(Val(r.GetArea(link).ID)), plan->Weight});
  }
  if (steps.empty()) return;
  SortWeightedIds(steps);
  TraceRoute(party, int32_t(steps.front().id), distance - 1);
}

// ------------------------------------------------------------ turn planning

// Steps 1 to 3 of the turn: the plans of the god and its rival, the god
// statistics and the statistics of the snapshot.
bool AI::PlanStatistics(GodPlan*& own, GodPlan*& rival) {
  own = FindOwnGodPlan();
  rival = FindRivalGodPlan();
  // Without both plans nothing can be compared, and the callers give up the whole planning.
  if (!own || !rival) return false;
  Rule& r = rule();
  const GodRec& god = r.GetGod(god_);
  // Set when the god's level allows a miracle that yields power. PlanTurn then spends miracles on
  // the holy area in place of making heroes.
  own->PowerMiracle = 0;
  for (int32_t m = 1; m < kMiracleKinds && m < MiracleCount(r); ++m) {
    const MiracleRec& miracle = r.GetMiracle(m);
    if (miracle.InPlay() && Val(god.Level) >= Val(miracle.Level) && r.MiracleEffects(m).Arg(kCmdPower) > 0) {
      own->PowerMiracle = 1;
      break;
    }
  }
  for (auto& plan : godPlans_) {
    CalcGodLevel(*plan);
    CalcRaceJobWeights(*plan);
  }
  for (auto& party : partyPlans_) {
    // Keeps the real position, because the forecast later overwrites Area.
    party->CurrentArea = party->Area;
    CalcPartyHp(*party);
    CalcPartyLevelFactor(*party);
    CalcPartyStrength(*party);
    CalcPartyTotalLevel(*party);
    CalcPartyNeed(*party);
  }
  for (auto& hero : heroPlans_) CalcHeroValue(*hero);
  return true;
}

void AI::UseHolyAreaMiracles() {
  Rule& r = rule();
  const AreaPlan* holy = FindAreaPlan(Val(r.GetGod(god_).Holy));
  if (!holy) return;
  for (int32_t m = 1; m < kMiracleKinds && m < MiracleCount(r); ++m) {
    const MiracleRec& miracle = r.GetMiracle(m);
    // Asked anew for each miracle, since every use may change what the god can still afford.
    if (!miracle.InPlay() || !r.CanUseMiracle(god_, m)) continue;
    if (r.MiracleEffects(m).Arg(kCmdPower) > 0) r.UseMiracleOnArea(god_, m, holy->AreaId);
  }
}

// The first usable miracle that changes a hero's job to the given one for
// free, 0 when none.
int32_t AI::UsableJobChangeMiracle(int32_t job) {
  Rule& r = rule();
  for (int32_t m = 1; m < kMiracleKinds && m < MiracleCount(r); ++m) {
    const MiracleRec& miracle = r.GetMiracle(m);
    if (!miracle.InPlay() || !r.CanUseMiracle(god_, m)) continue;
    const EffectIndex& effects = r.MiracleEffects(m);
    if (effects.Has(kCmdJobChange) && effects.Arg(kCmdJobChange) == job) return m;
  }
  return 0;
}

// Moves a hero to its best-rated job when the gain is large, through the job filter or by a
// miracle.
void AI::ChangeJobs() {
  Rule& r = rule();
  const auto& filter = r.GetGod(god_).JobFilter;
  auto inFilter = [&](const HeroPlan& hero, int32_t job) {
    // Builds the same key as the job filter. The two halves do not overlap, so the exclusive or
    // simply joins them: race 2 and job 3 give 0x30002.
    return filter.count((uint32_t(hero.Race) & 0xFFFF) ^ (uint32_t(job) << 16)) != 0;
  };
  for (auto& plan : heroPlans_) {
    HeroPlan& hero = *plan;
    if (!r.CanChangeJob(god_, hero)) continue;
    ListJobCandidates(hero);
    auto& jobs = hero.JobCandidates;
    // Keeps jobs that the filter allows for the race or that a usable miracle can give.
    std::erase_if(jobs, [&](const WeightedId& c) {
      return !inFilter(hero, int32_t(c.id)) && UsableJobChangeMiracle(int32_t(c.id)) == 0;
    });
    if (jobs.empty()) continue;
    SortWeightedIds(jobs);
    const int32_t best = int32_t(jobs.front().id);
    const int32_t bestScore = jobs.front().weight;
    if (best == hero.Job) continue;
    auto current =
        std::find_if(jobs.begin(), jobs.end(), [&](const WeightedId& c) { return int32_t(c.id) == hero.Job; });
    // The best job must score at least twice the current one: 100 against 50 changes, 90 against
    // 50 does not. A hero whose current job is not a candidate stays as it is.
    if (current == jobs.end() || current->weight == 0 || bestScore * 100 / current->weight < 200) continue;
    if (inFilter(hero, best))
      r.ChangeHeroJob(god_, hero.ID, best, false);
    else
      r.UseMiracleOnHero(god_, UsableJobChangeMiracle(best), hero.ID);
    RefreshHeroPlan(hero);
  }
}

// Makes one hero per round until a roll, the lack of a candidate or the rules stop it.
void AI::MakeHeroes(GodPlan& own, const GodPlan& rival) {
  Rule& r = rule();
  for (;;) {
    CalcGodLevel(own);
    // A lead of 40 levels gives 10, so the loop stops in 10 of 100 rolls; a lead of 400 always
    // stops it. A god that is level or behind is not stopped by the roll.
    if ((own.Level - rival.Level) * 25 / 100 > Draw() % 100) return;
    ListHeroMakeCandidates(own);
    if (own.HeroMakeCandidates.empty()) return;
    SortWeightedIds(own.HeroMakeCandidates);
    const uint32_t key = own.HeroMakeCandidates.front().id;
    const int32_t race = int32_t(key & 0xFFFF);
    const int32_t job = int32_t(key >> 16);
    // Stops when the hero costs more than the god has, and also when the
    // side has no free hero ID left (a long game would otherwise end there).
    if (!r.CanMakeHero(god_, race)) return;
    // The order of the draws in this round is part of the result: moving one changes every hero
    // made after it from the same random state.
    const int32_t gender = Draw() % 2;
    const int32_t quest = Draw() % QuestKindCount;
    std::vector<WeightedId> characters;
    // Equal weights give each character the same chance.
    for (int32_t n : characterNatures_) characters.push_back(WeightedId{uint32_t(n), 100});
    NormalizeWeights(characters);
    const int32_t character = int32_t(PickWeighted(characters));
    const auto& names = HeroNames(gender == 1);
    if (names.empty()) return;
    const std::string name = names[size_t(Draw() % int32_t(names.size()))];
    const uint32_t id = r.MakeHero(god_, name, race, job, gender, quest, character);
    // The new hero counts in the next round's weights and can join a party later in the turn.
    AddHeroPlan(r.FindHero(id));
  }
}

// Adds the best candidate one at a time and scores again after each, because the next hero's gain
// depends on who is already in. The trial must have been recalculated before the call, as the loop
// reads its limit.
void AI::FillTrialParty(GodPlan& own, PartyData& trial) {
  Rule& r = rule();
  while (trial.MemberLimit > MemberCount(trial)) {
    ListPartyMemberCandidates(own, trial);
    if (own.MemberCandidates.empty()) return;
    SortWeightedIds(own.MemberCandidates);
    // Turns the index of the candidate into the hero's ID.
    trial.Member.push_back(heroPlans_[own.MemberCandidates.front().id]->ID);
    r.RecalcParty(&trial);
  }
}

void AI::RefreshMemberPlans(const PartyData& party) {
  for (uint32_t id : party.Member)
    if (HeroPlan* hero = FindHeroPlan(id)) RefreshHeroPlan(*hero);
}

void AI::ReorganiseParties(GodPlan& own) {
  Rule& r = rule();
  for (size_t i = 0; i < partyPlans_.size(); ++i) {
    PartyPlan& party = *partyPlans_[i];
    if (!IsOwnSide(party.Align) || !r.CanReorgParty(god_, party)) continue;
    PartyData trial;
    // The present members all stay; the trial can only add to them.
    trial.Member = party.Member;
    r.RecalcParty(&trial);
    FillTrialParty(own, trial);
    // A party left below half of its limit ends the reorganisation.
    if (!HalfFull(trial)) return;
    r.ReorgParty(party.ID, party.Name, trial.Member);
    RefreshPartyPlan(party);
    RefreshMemberPlans(party);
  }
}

// Guesses the next step of each party that is not on the god's side, using the same evaluation as
// for its own parties. It has to run before the own moves, which weigh the danger of these steps.
void AI::ForecastOtherSides() {
  for (auto& plan : partyPlans_) {
    PartyPlan& party = *plan;
    if (IsOwnSide(party.Align)) continue;
    CalcAreaDanger(party);
    CalcAreaDistances(party);
    ListMoveCandidates(party);
    if (party.MoveCandidates.empty()) continue;
    SortWeightedIds(party.MoveCandidates);
    MakeRoute(party, int32_t(party.MoveCandidates.front().id));
    // Changes the plan alone and gives the rules no order. Parties later in the loop already see
    // this position.
    if (!party.Route.empty()) party.Area = party.Route.back();
  }
}

void AI::MoveOwnParty(PartyPlan& party) {
  CalcAreaDanger(party);
  CalcAreaDistances(party);
  ListMoveCandidates(party);
  if (party.MoveCandidates.empty()) return;
  SortWeightedIds(party.MoveCandidates);
  const int32_t target = int32_t(party.MoveCandidates.front().id);
  // Marks the target and not the next step, so later parties are kept from the same goal even when
  // it is several areas away.
  if (AreaPlan* plan = FindAreaPlan(target)) plan->Flags |= AreaPlan::Taken;
  MakeRoute(party, target);
  if (party.Route.empty()) return;
  // One step per turn: the back of the route is the area next to the party.
  rule().MoveParty(party.ID, party.Route.back());
  RefreshPartyPlan(party);
}

void AI::MoveOwnParties(bool onlyLeftToComputer) {
  Rule& r = rule();
  for (auto& plan : partyPlans_) {
    PartyPlan& party = *plan;
    // The lowest option bit marks a party whose moves are left to the computer.
    if (onlyLeftToComputer && (party.Option & 1) == 0) continue;
    if (IsOwnSide(party.Align) && r.CanMoveParty(god_, party)) MoveOwnParty(party);
  }
}

// Must follow the moves. Weighing the candidates left target bits for the last area looked at, so
// they are set again here for the area where the party now is.
void AI::AssessSituations() {
  for (auto& plan : partyPlans_) {
    if (!IsOwnSide(plan->Align)) continue;
    CalcPartyThreat(*plan);
    EvalArea(plan->Area, *plan);
  }
}

void AI::UsePartyMiracles(const GodPlan& own) {
  Rule& r = rule();
  for (auto& plan : partyPlans_) {
    PartyPlan& party = *plan;
    if (!r.CanCommand(god_, party)) continue;
    // A god with a power miracle uses none on parties; its miracles went to the holy area.
    if (own.PowerMiracle) return;
    ListPartyMiracleCandidates(party);
    if (party.MiracleCandidates.empty()) continue;
    SortWeightedIds(party.MiracleCandidates);
    // At most one miracle for each party.
    r.UseMiracleOnParty(god_, int32_t(party.MiracleCandidates.front().id), party.ID);
  }
}

void AI::MakeParties(GodPlan& own) {
  Rule& r = rule();
  const GodRec& god = r.GetGod(god_);
  // The god is a reference to the live record, so the test sees the points that are left after
  // each new party.
  while (Val(god.PartyPt) >= Rule::Const(PartyPtCost)) {
    ListPartyLeaderCandidates(own);
    if (own.LeaderCandidates.empty()) return;
    SortWeightedIds(own.LeaderCandidates);
    PartyData trial;
    trial.Member.push_back(heroPlans_[own.LeaderCandidates.front().id]->ID);
    // Gives the trial a member limit, without which FillTrialParty would add nobody.
    r.RecalcParty(&trial);
    FillTrialParty(own, trial);
    if (!HalfFull(trial)) return;
    ListPartyAreaCandidates(own);
    if (own.AreaCandidates.empty()) return;
    SortWeightedIds(own.AreaCandidates);
    const int32_t area = int32_t(own.AreaCandidates.front().id);
    // Counts from 1 within the god's own ID range: a next ID of 102 with a base of 100 gives
    // number 3.
    const int32_t number = int32_t(r.PeekPartyId(Val(god.Align)) + 1 - god.partyIdBase);
    const std::string name = StrFormat(host_.GetText(187 + Val(god.ID)).c_str(), number);
    const PartyPlan* party = AddPartyPlan(r.FindParty(r.MakeParty(god_, area, name, trial.Member)));
    // Ends the loop when the party could not be made, as the next round would only try the same
    // again.
    if (!party) return;
    RefreshMemberPlans(*party);
  }
}

// The order matters: new heroes come before the reorganisation so that they can join, the forecast
// before the moves, and the assessment before the miracles. Parties are made last and so do not
// move in this turn.
void AI::PlanTurn() {
  GodPlan* own = nullptr;
  GodPlan* rival = nullptr;
  if (!PlanStatistics(own, rival)) return;
  if (own->PowerMiracle) UseHolyAreaMiracles();
  ChangeJobs();
  if (!own->PowerMiracle) MakeHeroes(*own, *rival);
  ReorganiseParties(*own);
  ForecastOtherSides();
  MoveOwnParties(false);
  AssessSituations();
  UsePartyMiracles(*own);
  MakeParties(*own);
  host_.CommitPlan(Val(rule().GetGod(god_).ID));
}

// Moves only those parties of a god that are left to the computer. Heroes, miracles and new
// parties are not touched, and no plan is committed to the host.
void AI::PlanAutoMoves() {
  GodPlan* own = nullptr;
  GodPlan* rival = nullptr;
  if (!PlanStatistics(own, rival)) return;
  ForecastOtherSides();
  MoveOwnParties(true);
}
