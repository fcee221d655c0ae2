/*
 * Drives a game through its turns as a state machine on the world value Phase: Step runs the
 * handler of the current phase, and the handler itself writes the phase that follows. The start of
 * a turn applies growth and upkeep with derived values from the last recalculation, then
 * recalculates for planning. Resolution works off the planned miracles and lets the parties act
 * area by area, and the end recalculates again and decides whether another turn follows. The
 * handlers share the tables, parties and heroes of the rule object and leave their results in its
 * report, which is emptied when planning ends.
 */
#include "game/rules/TurnPhases.h"

#include <algorithm>
#include <set>

#include "engine/core/ZEVRandom.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Clamp.h"
#include "game/rules/EffectCmd.h"
#include "game/rules/EffectIndex.h"
#include "game/rules/GameOptions.h"
#include "game/rules/InPlay.h"
#include "game/rules/MonsterBattle.h"
#include "game/rules/PartyBattle.h"
#include "game/rules/Quest.h"
#include "game/rules/QuestKind.h"
#include "game/rules/ReportFile.h"
#include "game/rules/Rule.h"
#include "game/rules/RuleLimits.h"
#include "game/rules/VectorAt.h"
#include "game/rules/WeightedId.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

// Loops over these tables run from 1 up to and including the last id, so entry 0 is not visited.
constexpr int32_t kLastArea = kAreaKinds - 1;
constexpr int32_t kLastItem = kItemKinds - 1;
constexpr int32_t kLastSkill = kSkillKinds - 1;
constexpr int32_t kLastMiracle = kMiracleKinds - 1;
constexpr int32_t kLastAppellation = kAppellationKinds - 1;
constexpr int32_t kLastNature = kNatureKinds - 1;

// Power and Phase return references into the data base records, so assigning to them changes the
// stored world value at once. The handles must have been filled by LoadRecords before the first
// use.
ZEVAppDBAcs& Db() { return ZEVAppDBAcs::GetInstance(); }
int32_t& Power() { return Db().SCEWORLD.Power->value; }
int32_t& Phase() { return Db().SCEWORLD.Phase->value; }

// +x for side 1, -x for side 2, nothing for a neutral side.
int32_t TowardSide(AlignSide side, int32_t x) { return side == SideWhite ? x : (side == SideBlack ? -x : 0); }

}  // namespace

int TurnPhases::Step() {
  const int32_t before = Phase();
  switch (before) {
    case PhaseNewGame:
      Phase() = PhaseStartTurn;
      break;
    case PhaseStartTurn:
      StartTurn();
      break;
    case PhasePlanning:
      WaitPlans();
      break;
    case PhaseResolution:
      ResolveTurn();
      break;
    case PhaseEndTurn:
      EndTurn();
      break;
    default:
      break;
  }
  // Handlers report progress only through Phase. While a god's plan is outstanding, or once the
  // game is over, the value stays as it was and the result is 0.
  return Phase() != before ? 1 : 0;
}

// The constant counts hundredths of a point per level, and the division drops the fraction: level
// 3 with a constant of 50 gives 150 / 100 = 1.
int32_t TurnPhases::GetPartyPtGain(int32_t god) const {
  return rule.GetGod(god).Level->value * Rule::Const(PartyPtVar) / 100;
}

int32_t TurnPhases::GetPartyPtMax(int32_t god) const {
  return rule.GetGod(god).Level->value * Rule::Const(PartyPtMax) / 100;
}

int32_t TurnPhases::GetHealRate(int32_t area, int32_t god) const {
  return HealRateForAlign(area, rule.GetGod(god).Align->value);
}

// The neutral test comes first, so a neutral area heals at the gray rate whatever the align passed
// in.
int32_t TurnPhases::HealRateForAlign(int32_t area, int32_t align) const {
  const int32_t areaAlign = rule.GetArea(area).Align->value;
  if (GetAlignSide(areaAlign) == SideNeutral) return Rule::Const(HealAreaGray);
  return IsSameSide(areaAlign, align) ? 100 : Rule::Const(HealAreaEnemy);
}

// An area index outside the table falls back to row 0. The area's rate scales the bonuses too, not
// just the morale share: morale 80 with a constant of 10 gives 8, bonuses of 5 and -3 make it 10,
// and a rate of 50 leaves 5. Both divisions drop the fraction.
int32_t TurnPhases::GetPartyHeal(const PartyData& party) const {
  const int32_t area = party.Area >= 0 && static_cast<size_t>(party.Area) < rule.areas.size() ? party.Area : 0;
  const int32_t heal =
      party.Tie * Rule::Const(HealTieVar) / 100 + party.MiracleBonus[BonusHeal] + party.Bonus[BonusHeal];
  return heal * HealRateForAlign(area, party.Align) / 100;
}

// The derived values it starts from are those of the last recalculation of
// the world (the end of the last turn's, or the load's): no stored value
// changes between that one and the start of a turn.
void TurnPhases::StartTurn() {
  MovePower();
  PayGods();
  GrowAreas();
  FindTreasures();
  MakeMonsters();
  HealMonsters();
  // Fought marks a monster fought in this resolution; an area whose monster
  // fell earlier must not keep it, or a monster summoned there later would
  // be passed over.
  for (int32_t a = 1; a <= kLastArea; ++a)
    if (InPlay(rule.areas, a)) rule.areas[a].Fought = 0;
  // Party age and turns spent in the area go up here, before the appellations are tested, so a
  // need of 5 turns is met at the very start of turn that takes the counter from 4 to 5.
  RefreshParties();
  GrantAppellations();
  for (auto& hero : rule.heroes) {
    hero->Acted = 0;
    std::fill(hero->Miracle.begin(), hero->Miracle.end(), 0);
  }
  // Healing reads the morale that RefreshParties has just lowered, so swapping the two would
  // change the HP regained.
  HealAndRetireHeroes();
  LevelUpHeroes();
  // Runs after the steps above have changed the stored values, so that planning opens on derived
  // values that match them.
  rule.RecalcWorld();
  Phase() = PhasePlanning;
}

// Both gods' shifts are netted before Power is touched, so the order of the gods does not matter:
// 5 from a god of positive align and 3 from one of negative align move Power by 2.
void TurnPhases::MovePower() {
  int32_t shift = 0;
  for (int32_t g = 1; g <= 2; ++g) {
    if (!InPlay(rule.gods, g)) continue;
    const GodRec& god = rule.gods[g];
    if (god.Align->value > 0) shift += god.PowerShift;
    if (god.Align->value < 0) shift -= god.PowerShift;
  }
  AddAlign(Power(), shift);
}

void TurnPhases::PayGods() {
  for (int32_t g = 1; g <= 2; ++g) {
    if (!InPlay(rule.gods, g)) continue;
    GodRec& god = rule.gods[g];
    // WaitPlans holds the game in planning until this flag is set again. Left over from the last
    // turn, it would let planning end at once.
    god.PlanDone = 0;
    AddReliPt(god.ReliPt->value, god.Income);
    AddReliPt(god.ReliPt->value, -god.Upkeep);
    AddCount(god.PartyPt->value, GetPartyPtGain(god.ID->value));
    // The cap is applied after the gain: 9 points with a gain of 3 and a cap of 10 end at 10.
    // Points already above the cap are cut down as well.
    god.PartyPt->value = std::min(god.PartyPt->value, GetPartyPtMax(god.ID->value));
  }
}

// Only the stored values change here. MonsterPressure is not recomputed, so MakeMonsters still
// rolls against the figure from before this growth.
void TurnPhases::GrowAreas() {
  for (int32_t a = 1; a <= kLastArea; ++a) {
    if (!InPlay(rule.areas, a)) continue;
    AreaRec& area = rule.areas[a];
    AddCount(area.Scale->value, area.ScaleGrowth);
    AddPercent(area.Secure->value, area.SecureGrowth);
    AddAlign(area.Align->value, area.AlignDrift);
  }
}

void TurnPhases::FindTreasures() {
  // Treasures lying on an area or carried by a party; these are passed over below, so a treasure
  // already in the world is not laid out a second time.
  std::set<uint32_t> placed;
  for (int32_t a = 1; a <= kLastArea && static_cast<size_t>(a) < rule.areas.size(); ++a)
    placed.insert(static_cast<uint32_t>(rule.areas[a].Item->value));
  for (auto& party : rule.parties) placed.insert(party->Item.begin(), party->Item.end());

  ReportFile<Report::TItemFind> rec;
  for (int32_t t = 1; t <= kLastItem; ++t) {
    if (!InPlay(rule.treasures, t)) continue;
    const int32_t id = rule.treasures[t].ID->value;
    if (placed.contains(static_cast<uint32_t>(id))) continue;
    // With a constant of 30 a roll of 29 goes on and a roll of 30 gives up. The roll is made only
    // for a treasure that is in play and not yet placed, so moving it above those tests would
    // shift the later draws.
    if (ZEVRandom::Next() % 100 >= Rule::Const(ItemMakePer)) continue;
    WeightedIdList candidates;
    for (int32_t a = 1; a <= kLastArea; ++a) {
      // An area holds one treasure at a time. Because the pick below is written straight to the
      // area, a treasure handled later in this loop already finds it taken.
      if (!InPlay(rule.areas, a) || rule.areas[a].Item->value != 0) continue;
      const int32_t areaId = rule.areas[a].ID->value;
      const int32_t weight = Rule::GetAreaItem(areaId, id);
      if (weight != 0) candidates.push_back({static_cast<uint32_t>(areaId), weight});
    }
    NormalizeWeights(candidates);
    const uint32_t pick = PickWeighted(candidates);
    // A pick of 0 means that no free area had a weight for this treasure, which then waits for a
    // later turn.
    if (pick == 0 || pick >= rule.areas.size()) continue;
    rule.areas[pick].Item->value = id;
    rec->AreaIds.push_back(static_cast<int32_t>(pick));
  }
  if (!rec->AreaIds.empty()) rec.Commit(*rule.report);
}

void TurnPhases::MakeMonsters() {
  // The level of the monster now holding an area (row 0's for none).
  auto levelIn = [this](const AreaRec& area) {
    const int32_t m = area.MonsterID->value;
    const size_t row = m > 0 && static_cast<size_t>(m) < rule.monsters.size() ? static_cast<size_t>(m) : 0;
    return rule.monsters[row].Level->value;
  };
  // Counts the areas each kind holds now, so that MaxNum limits a kind across the whole world and
  // not per area.
  int32_t census[kMonsterKinds] = {};
  for (int32_t a = 1; a <= kLastArea; ++a) {
    if (!InPlay(rule.areas, a)) continue;
    const int32_t m = rule.areas[a].MonsterID->value;
    if (m >= 0 && m < kMonsterKinds) census[m] += 1;
  }

  ReportFile<Report::TMonsterMake> rec;
  for (int32_t a = 1; a <= kLastArea; ++a) {
    if (!InPlay(rule.areas, a)) continue;
    AreaRec& area = rule.areas[a];
    // This draw is made for each area in play, even if nothing can appear there. A pressure of 25
    // lets rolls below 25 through.
    if (ZEVRandom::Next() % 100 >= area.MonsterPressure) continue;
    const int32_t ground = area.Ground->value;
    if (ground < 0 || static_cast<size_t>(ground) >= rule.grounds.size()) continue;
    const uint32_t m = PickWeighted(rule.grounds[ground].Monsters);
    // The id must fit both the census array and the monster table, whose length is separate from
    // kMonsterKinds.
    if (m == 0 || m >= static_cast<uint32_t>(kMonsterKinds) || m >= rule.monsters.size()) continue;
    const MonsterRec& monster = rule.monsters[m];
    // A stronger holder keeps its area, while one of equal level is replaced: against a holder of
    // level 4, a drawn level 3 fails and a level 4 moves in with full HP.
    if (census[m] >= monster.MaxNum->value || levelIn(area) > monster.Level->value) continue;
    area.MonsterID->value = monster.ID->value;
    area.MonsterHP->value = monster.MaxHP->value;
    census[m] += 1;
    rec->AreaIds.push_back(area.ID->value);
  }
  if (!rec->AreaIds.empty()) rec.Commit(*rule.report);
}

void TurnPhases::HealMonsters() {
  for (int32_t a = 1; a <= kLastArea; ++a) {
    if (!InPlay(rule.areas, a)) continue;
    AreaRec& area = rule.areas[a];
    const int32_t m = area.MonsterID->value;
    if (m <= 0 || static_cast<size_t>(m) >= rule.monsters.size()) continue;
    const MonsterRec& monster = rule.monsters[m];
    int32_t& hp = area.MonsterHP->value;
    // A monster at or above its maximum is left alone. Below it, healing stops at the maximum: 45
    // of 50 with a heal of 10 gives 50.
    if (hp >= monster.MaxHP->value) continue;
    hp = std::min(hp + monster.Heal->value, monster.MaxHP->value);
  }
}

void TurnPhases::RefreshParties() {
  const int32_t lossMin = Rule::Const(TieDownMin);
  // Both ends count, hence the + 1: a loss of 3 to 7 has 5 values, and a remainder of 0 to 4 plus
  // 3 covers them.
  const int32_t lossRange = Rule::Const(TieDownMax) - lossMin + 1;
  for (auto& party : rule.parties) {
    party->Moved = 0;
    party->Acted = 0;
    std::fill(party->Miracle.begin(), party->Miracle.end(), 0);
    // Data with an empty morale range is refused at load; should it get
    // here all the same, no draw is made and morale stays.
    if (lossRange > 0) AddPercent(party->Tie, -(ZEVRandom::Next() % lossRange + lossMin));
    AddCount(party->Age, 1);
    if (int32_t* turns = ElementPtr(party->AreaMove, party->Area)) AddCount(*turns, 1);
  }
}

// A command the appellation does not carry sets no condition, and the conditions present must hold
// together. An appellation with none of these commands is therefore earned by any party.
bool TurnPhases::EarnsAppellation(const PartyData& party, int32_t appellation) const {
  const EffectIndex& effects = rule.AppellationEffects(appellation);
  const std::pair<int32_t, int32_t> counters[] = {
      {kCmdMinAge, party.Age},
      {kCmdMinBattles, party.BtlCount},
      {kCmdMinKills, party.KillCount},
      {kCmdMinServices, party.ServiceCount},
      {kCmdMinMissions, party.MissionCount},
      {kCmdMinAdventures, party.AdventureCount},
  };
  for (auto [command, have] : counters) {
    int32_t need = 0;
    if (effects.Get(need, command) && need > have) return false;
  }
  // These needs come as pairs of an id and a count: the pair (4, 3) asks for at least 3 slain of
  // monster 4. A counter missing from the party's list reads as 0.
  std::vector<std::pair<int32_t, int32_t>> pairs;
  effects.CollectPairs(pairs, kCmdMinSlain);
  for (auto [monster, count] : pairs)
    if (ElementOr0(party.SlayCount, monster) < count) return false;
  // Emptied so that no monster pair from above is taken for an area pair.
  pairs.clear();
  effects.CollectPairs(pairs, kCmdMinAreaTurns);
  for (auto [area, turns] : pairs)
    if (ElementOr0(party.AreaMove, area) < turns) return false;
  return true;
}

void TurnPhases::GrantAppellations() {
  for (auto& party : rule.parties) {
    // One record per party, since it names a single PartyId; it is committed only if something was
    // granted.
    ReportFile<Report::TAppellation> rec;
    rec->PartyId = static_cast<int32_t>(party->ID);
    for (int32_t ap = 1; ap <= kLastAppellation; ++ap) {
      if (!InPlay(rule.appellations, ap)) continue;
      const int32_t id = rule.appellations[ap].ID->value;
      int32_t* flag = ElementPtr(party->Appellation, id);
      // A flag already set ends the test, so an appellation is granted and reported once. An id
      // outside the party's list has no flag and cannot be granted.
      if (flag == nullptr || *flag != 0 || !EarnsAppellation(*party, ap)) continue;
      *flag = 1;
      rec->AppellationIds.push_back(id);
    }
    if (!rec->AppellationIds.empty()) rec.Commit(*rule.report);
  }
}

void TurnPhases::HealAndRetireHeroes() {
  const bool retireByAge = (rule.options & kOptionNoRetirement) == 0;
  // Ids are gathered first and the heroes retired after the loop, so RetireHero does not work on
  // the list while it is being walked. The report is committed before that, too.
  std::vector<int32_t> retiring;
  for (auto& hero : rule.heroes) {
    // A hero without HP is out of play and neither heals nor ages.
    if (hero->HP <= 0) continue;
    if (hero->PartyId == 0) {
      hero->HP = hero->MaxHP;
    } else {
      const PartyData* party = rule.FindParty(hero->PartyId);
      if (party == nullptr) continue;
      // Healing that would take a hero's last HP would leave it out of
      // play without ever retiring it; it stops at 1.
      hero->HP = std::max(std::min(hero->HP + GetPartyHeal(*party), hero->MaxHP), 1);
    }
    AddCount(hero->Age, 1);
    // Age has already gone up here: a hero of 39 with a RetireAge of 40 turns 40 and retires in
    // this same step.
    if (retireByAge && hero->RetireAge <= hero->Age) retiring.push_back(static_cast<int32_t>(hero->ID));
  }
  ReportFile<Report::THeroRetire> rec;
  rec->HeroIds = retiring;
  if (!retiring.empty()) rec.Commit(*rule.report);
  for (int32_t id : retiring) rule.RetireHero(static_cast<uint32_t>(id));
}

void TurnPhases::LevelUpHeroes() {
  const std::vector<int32_t>& needed = *Db().HERO_LV_EXP;
  for (size_t i = 0; i < rule.heroes.size(); ++i) {
    HeroData& hero = *rule.heroes[i];
    if (hero.HP <= 0) continue;
    ReportFile<Report::THeroLevelUp> rec;
    rec->HeroId = static_cast<int32_t>(hero.ID);
    // A full copy, because the report gives the differences in HP, skills and natures over the
    // levels gained together.
    const HeroData before = hero;
    // The entry at the current level is the experience needed to leave it, and one turn can bring
    // several levels: with 500 points at level 2 and entries 200, 450 and 900 for levels 2 to 4,
    // the hero stops at level 4.
    while (hero.Level >= 0 && hero.Level < kLevelMax && static_cast<size_t>(hero.Level) < needed.size() &&
           hero.Exp >= needed[static_cast<size_t>(hero.Level)]) {
      hero.Level += 1;
      rule.LevelUpHero(hero.ID);
    }
    // Must come before the comparison below, which reads the recalculated MaxHP, skills and
    // natures. It runs for living heroes without a new level as well.
    rule.RecalcHero(&hero);
    if (hero.Level <= before.Level) continue;
    rec->MaxHPGain = hero.MaxHP - before.MaxHP;
    for (int32_t s = 1; s <= kLastSkill; ++s) {
      const int32_t now = ElementOr0(hero.Skill, s);
      const int32_t was = ElementOr0(before.Skill, s);
      // A skill that is now 0 is left out, while one that dropped to another value is listed with
      // a negative gain.
      if (now != 0 && now != was) rec->SkillGains.emplace_back(s, now - was);
    }
    for (int32_t n = 1; n <= kLastNature; ++n)
      if (ElementOr0(hero.Nature, n) != ElementOr0(before.Nature, n)) rec->Natures.push_back(n);
    rec.Commit(*rule.report);
  }
}

void TurnPhases::WaitPlans() {
  for (int32_t g = 1; g <= 2; ++g)
    if (InPlay(rule.gods, g) && rule.gods[g].PlanDone == 0) return;
  // The report is emptied only here, so what the start of the turn wrote stays readable during
  // planning, and the coming resolution starts a fresh one.
  rule.report->Clear();
  Phase() = PhaseResolution;
}

void TurnPhases::ResolveTurn() {
  // Miracles go first, so a monster summoned now can be fought by the parties in the same
  // resolution.
  ApplyAreaMiracles();
  for (int32_t a = 1; a <= kLastArea; ++a)
    if (InPlay(rule.areas, a) && !rule.areas[a].PartyIds.empty()) ActInArea(rule.areas[a]);
  Phase() = PhaseEndTurn;
}

void TurnPhases::EndTurn() {
  // Brings the derived values up to date with the battles and quests; the next StartTurn works
  // from these.
  rule.RecalcWorld();
  SceWorld& world = Db().SCEWORLD;
  // The last turn is played in full: with MaxTurn 20, ending turn 19 starts turn 20, and ending
  // turn 20 ends the game.
  if (Power() > -100 && Power() < 100 && world.Turn->value < world.MaxTurn->value) {
    world.Turn->value += 1;
    Phase() = PhaseStartTurn;
  } else {
    Phase() = PhaseGameOver;
  }
}

void TurnPhases::ApplyAreaMiracles() {
  ReportFile<Report::TMiracle> rec;
  for (int32_t g = 1; g <= 2; ++g) {
    const AlignSide side = GetAlignSide(rule.GetGod(g).Align->value);
    for (int32_t a = 1; a <= kLastArea; ++a) {
      if (!InPlay(rule.areas, a)) continue;
      for (int32_t m = 1; m <= kLastMiracle; ++m) {
        if (!InPlay(rule.miracles, m)) continue;
        int32_t& planned = Rule::GetMiraclePlan(side, a, m);
        if (planned == 0) continue;
        // Cleared before the check, so a plan that is refused is used up too and cannot come back
        // next turn.
        planned = 0;
        if (!MayWorkOnArea(g, m)) continue;
        ApplyAreaMiracle(g, a, m);
        rec->Applied.emplace_back(Report::TMiracle::Key(m, a), g);
      }
    }
  }
  if (!rec->Applied.empty()) rec.Commit(*rule.report);
}

bool TurnPhases::MayWorkOnArea(int32_t god, int32_t m) const {
  // A plan from the other machine may flag any miracle; only those its god
  // could have used (its side, its level) take effect, alike on both machines.
  const MiracleRec& miracle = rule.miracles[static_cast<size_t>(m)];
  const GodRec& g = rule.gods[static_cast<size_t>(god)];
  if (miracle.Level->value > g.Level->value) return false;
  // A miracle with an align of 0 belongs to no side and is open to either god.
  return miracle.Align->value == 0 || IsSameSide(miracle.Align->value, g.Align->value);
}

void TurnPhases::ApplyAreaMiracle(int32_t god, int32_t a, int32_t m) {
  const EffectIndex& effects = rule.MiracleEffects(m);
  const AlignSide side = GetAlignSide(rule.GetGod(god).Align->value);
  AreaRec& area = rule.areas[a];
  int32_t x = 0;
  // Resets x before each lookup, so a command the miracle lacks cannot act with the value of the
  // one before. Power and Align effects are turned toward the god's side, so 10 becomes -10 for
  // side 2; Scale and Secure take the value as it is.
  auto arg = [&](int32_t command) {
    x = 0;
    return effects.Get(x, command);
  };
  if (arg(kCmdPower)) AddAlign(Power(), TowardSide(side, x));
  if (arg(kCmdScale)) AddCount(area.Scale->value, x);
  if (arg(kCmdSecure)) AddPercent(area.Secure->value, x);
  if (arg(kCmdAlign)) AddAlign(area.Align->value, TowardSide(side, x));
  if (arg(kCmdMonster) && x >= 0 && static_cast<size_t>(x) < rule.monsters.size()) {
    const int32_t now = area.MonsterID->value;
    const size_t row = now > 0 && static_cast<size_t>(now) < rule.monsters.size() ? static_cast<size_t>(now) : 0;
    const MonsterRec& summoned = rule.monsters[static_cast<size_t>(x)];
    // A summoned monster must be strictly stronger than the holder, unlike in MakeMonsters, where
    // an equal level is enough. An empty area is compared by the level of row 0.
    if (summoned.Level->value > rule.monsters[row].Level->value) {
      area.MonsterID->value = summoned.ID->value;
      area.MonsterHP->value = summoned.MaxHP->value;
    }
  }
}

void TurnPhases::ActInArea(AreaRec& area) {
  // Indexed by side. The loops below read slots 1 and 2 only, so a party in slot 0 does not act.
  std::vector<PartyData*> bySide[3];
  for (uint32_t id : area.PartyIds) {
    PartyData* p = rule.FindParty(id);
    // A party without members stands nowhere, whatever a list still says.
    if (p == nullptr || p->Member.empty()) continue;
    bySide[GetAlignSide(p->Align)].push_back(p);
  }
  for (int32_t s = 1; s <= 2; ++s) {
    std::vector<PartyData*>& list = bySide[s];
    // Sorting by id first and then stably by Order leaves equal orders with the lower id in front,
    // whatever the order of PartyIds: ids 7 and 3 with order 1 and id 5 with order 2 act as 5, 3,
    // 7.
    std::stable_sort(list.begin(), list.end(), [](const PartyData* x, const PartyData* y) { return x->ID < y->ID; });
    std::stable_sort(list.begin(), list.end(),
                     [](const PartyData* x, const PartyData* y) { return x->Order > y->Order; });
  }

  const int32_t areaId = area.ID->value;
  // Parties meet by rank. With three on one side and one on the other, the first two fight each
  // other and the remaining two act alone.
  const size_t steps = std::max(bySide[1].size(), bySide[2].size());
  for (size_t i = 0; i < steps; ++i) {
    PartyData* p1 = i < bySide[1].size() ? bySide[1][i] : nullptr;
    PartyData* p2 = i < bySide[2].size() ? bySide[2][i] : nullptr;
    if (p1 != nullptr && p2 != nullptr) {
      PartyBattle(rule).Fight(areaId, p1->ID, p2->ID);
      p1->Acted = 1;
      p2->Acted = 1;
      continue;
    }
    PartyData* p = p1 != nullptr ? p1 : p2;
    // One monster battle per area and resolution. Parties that come later go on to their quests,
    // even if the monster still stands.
    if (area.MonsterID->value != 0 && area.Fought == 0) {
      MonsterBattle(rule).Fight(areaId, p->ID);
      area.Fought = 1;
    } else {
      Quest quest(rule);
      switch (p->QuestKind) {
        case QuestService:
          quest.Service(areaId, p->ID);
          break;
        case QuestMission:
          quest.Mission(areaId, p->ID);
          break;
        case QuestAdventure:
          quest.Adventure(areaId, p->ID);
          break;
        default:
          break;
      }
      // Reached by a party that fought neither a party nor the monster, even when its quest kind
      // matches no case.
      quest.InvokeItems(areaId, p->ID);
    }
    p->Acted = 1;
  }
}
