/*
 * Fights one party against the monster of an area and reports the result. Fight sets the shared
 * area, party, monster and heroes, then runs rounds; FightRound runs exchanges, and FightExchange
 * changes HP directly. A MonsterID of 0 in the area is the signal that the monster has fallen: it
 * ends the exchanges and rounds and earns the party its reward. The report is committed only after
 * all rounds and rewards.
 */
#include "game/rules/MonsterBattle.h"

#include <algorithm>
#include <cstdlib>

#include "game/rules/AlignSide.h"
#include "game/rules/Clamp.h"
#include "game/rules/InPlay.h"
#include "game/rules/ReportFile.h"
#include "game/rules/Rule.h"
#include "game/rules/VectorAt.h"
#include "game/rules/ZEVAppDBAcs.h"

int32_t MonsterBattle::EffectiveValue(const MonsterRec& monster, int32_t hp, int32_t skill) {
  const int32_t value = ElementOr0(*monster.Skill, skill);
  if (value <= 0) return 0;
  const int32_t maxHP = monster.MaxHP->value;
  // Integer division drops fractions twice: 7 of 30 HP gives 23 percent, and a skill of 40 then
  // gives 9. A skill the monster has never falls below 1, even with a MaxHP of 0.
  const int32_t p = maxHP == 0 ? 0 : hp * 100 / maxHP;
  return std::max(p * value / 100, 1);
}

void MonsterBattle::Fight(int32_t areaIndex, uint32_t partyId) {
  area = areaIndex;
  // Emptied before the early returns, so no heroes from an earlier fight stay behind.
  heroes.clear();
  party = rule.FindParty(partyId);
  if (party == nullptr) return;
  AreaRec& a = rule.GetArea(area);
  if (!InPlay(rule.monsters, a.MonsterID->value)) return;
  monster = &rule.GetMonster(a.MonsterID->value);

  ReportFile<Report::TBtlMonster> rec;
  rec->Area = area;
  rec->PartyId = static_cast<int32_t>(party->ID);
  rec->MonsterId = monster->ID->value;
  for (int32_t m = 1; m < 32; ++m) rec->Miracle[m] = ElementOr0(party->Miracle, m);
  // Only the size of the area's alignment counts: -60 with a constant of 50 gives 30.
  if (GetAlignSide(party->Align) == GetAlignSide(a.Align->value))
    rec->Support = Clamp(std::abs(a.Align->value) * Rule::Const(SupportEffAreaVar) / 100, -100, 100);
  rule.HeroesFromIds(heroes, party->Member);

  for (int32_t n = 1; n <= Rule::Const(BattleRound); ++n) {
    BtlRound round;
    if (!FightRound(n, round)) break;
    rec->Rounds.push_back(std::move(round));
  }

  // Stays 1 unless some hero still has HP, so an empty hero list also counts as annihilated.
  rec->Annihilated = 1;
  for (HeroData* h : heroes) {
    if (h->HP > 0)
      rec->Annihilated = 0;
    else
      rule.RetireHero(h->ID);
  }
  // The area's ID is already 0 here, so level and ID are read through the monster pointer set
  // before the fight.
  if (a.MonsterID->value == 0) {
    const int32_t exp = Rule::Const(BattleAnniExpVar) * monster->Level->value / 100;
    rule.GainPartyExp(party->ID, exp);
    rule.GainPartyMorale(party->ID);
    if (int32_t* slain = ElementPtr(party->SlayCount, monster->ID->value)) AddCount(*slain, 1);
    rec->SlayExp = exp;
  }
  // Counted for a win, a loss or an undecided fight alike.
  AddCount(party->BtlCount, 1);
  rec.Commit(*rule.report);
}

bool MonsterBattle::FightRound(int32_t round, BtlRound& out) {
  if (rule.GetArea(area).MonsterID->value == 0) return false;
  bool any = false;
  for (HeroData* h : heroes)
    if (h->HP > 0) {
      // Fallen heroes keep their old mark; the living start each round as not having acted.
      h->Acted = 0;
      any = true;
    }
  if (!any) return false;

  out.Round = round;
  // AtkCount limits the exchanges of a round; a fallen monster or no hero to pick ends it sooner.
  for (int32_t attack = 0; attack < monster->AtkCount->value; ++attack) {
    BtlExchange ex;
    if (!FightExchange(ex)) break;
    out.Exchanges.push_back(ex);
  }
  return true;
}

bool MonsterBattle::FightExchange(BtlExchange& out) {
  AreaRec& a = rule.GetArea(area);
  if (a.MonsterID->value == 0) return false;
  // Seeks the skill where the monster's lead over the picked hero is largest. Leads of 10, 25 and
  // 25 choose the third skill, because a tie goes to the later one.
  int32_t best = -100;
  int32_t skill = 0;
  HeroData* hero = nullptr;
  for (int32_t s = 1; s <= 15; ++s) {
    // The choice uses the monster's full skill; only the roll below uses the value reduced by lost
    // HP.
    const int32_t full = ElementOr0(*monster->Skill, s);
    if (!InPlay(rule.skills, s) || full <= 0) continue;
    HeroData* h = PartyBattle::PickBtlHero(heroes, s);
    if (h == nullptr) continue;
    const int32_t d = full - PartyBattle::EffectiveValue(*h, s);
    if (d >= best) {
      best = d;
      skill = s;
      hero = h;
    }
  }
  if (hero == nullptr) return false;

  out.Hero1Id = static_cast<int32_t>(hero->ID);
  out.SkillId = skill;
  out.Roll2 = PartyBattle::Roll(EffectiveValue(*monster, a.MonsterHP->value, skill));
  out.Roll1 = PartyBattle::Roll(PartyBattle::HeroAttack(*hero, *party, skill));
  const int32_t level = monster->Level->value;
  if (out.Roll2 > out.Roll1) {
    out.Result = BtlExchange::HeroLost;
    out.Damage = out.Roll2 - out.Roll1;
    // HP stops at 0, but Damage keeps the full difference: rolls of 30 and 12 report 18 even for a
    // hero with 5 HP.
    AddCount(hero->HP, -out.Damage);
    PartyBattle::GainHeroExp(rule, *hero, Rule::Const(BattleLoseExpVar) * level / 100);
    out.Fallen = hero->HP <= 0 ? 1 : 0;
  } else if (out.Roll1 > out.Roll2) {
    out.Result = BtlExchange::HeroWon;
    out.Damage = out.Roll1 - out.Roll2;
    AddCount(a.MonsterHP->value, -out.Damage);
    PartyBattle::GainHeroExp(rule, *hero, Rule::Const(BattleWinExpVar) * level / 100);
    if (a.MonsterHP->value <= 0) {
      // Only the area's ID is cleared; the monster row itself is unchanged.
      a.MonsterID->value = 0;
      out.Fallen = 1;
    }
  } else {
    out.Result = BtlExchange::MonsterDraw;
    PartyBattle::GainHeroExp(rule, *hero, Rule::Const(BattleDrawExpVar) * level / 100);
  }
  hero->Acted = 1;
  return true;
}
