/*
 * Runs one battle between two parties, from lookup to report. Fight sets up both sides, then
 * FightRound rolls for initiative and has FightExchange pair one hero of each side until no
 * pairing is left. Hero HP and Acted carry the state between exchanges, while sides holds the
 * party pointers and the totals. Tally must run after the last round and before the rewards and
 * Rob, which read its sums and survivor flags; the fallen are retired after that.
 */
#include "game/rules/PartyBattle.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/ZEVRandom.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Clamp.h"
#include "game/rules/InPlay.h"
#include "game/rules/ReportFile.h"
#include "game/rules/Rule.h"
#include "game/rules/VectorAt.h"
#include "game/rules/WeightedId.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

int32_t Other(int32_t side) { return side == 1 ? 2 : 1; }

bool Alive(const HeroData* h) { return h->HP > 0; }

}  // namespace

// Both divisions truncate: HP 7 of 30 gives p = 23, and a skill of 12 then gives 276 / 100 = 2. A
// MaxHP of 0 counts as 0 percent, which still leaves 1 for a positive skill.
int32_t PartyBattle::EffectiveValue(const HeroData& hero, int32_t skill) {
  const int32_t value = ElementOr0(hero.Skill, skill);
  if (value <= 0) return 0;
  const int32_t p = hero.MaxHP == 0 ? 0 : hero.HP * 100 / hero.MaxHP;
  return std::max(p * value / 100, 1);
}

// A hero whose value is 0 still qualifies, so a side without the skill can be drawn into it; a
// caller that needs a real skill must check the result.
HeroData* PartyBattle::PickBtlHero(const HeroList& heroes, int32_t skill) {
  HeroData* best = nullptr;
  int32_t bestValue = 0;
  for (HeroData* h : heroes) {
    if (h->Acted != 0 || h->HP <= 0) continue;
    const int32_t v = EffectiveValue(*h, skill);
    if (best == nullptr || v >= bestValue) {
      best = h;
      bestValue = v;
    }
  }
  return best;
}

int32_t PartyBattle::Roll(int32_t attack) { return ZEVRandom::Next() % (std::max(attack, 1) + 1); }

// With a value of 20, support 30 at a ForceSupportVar of 50 and Tie 80 at a ForceTieVar of 10, the
// attack is 20 + 15 + 8 = 43.
int32_t PartyBattle::HeroAttack(const HeroData& hero, const PartyData& party, int32_t skill) {
  const int32_t support = party.MiracleBonus[BonusSupport] + party.Bonus[BonusSupport];
  return EffectiveValue(hero, skill) + support * Rule::Const(ForceSupportVar) / 100 +
         party.Tie * Rule::Const(ForceTieVar) / 100;
}

void PartyBattle::GainHeroExp(Rule& rule, HeroData& hero, int32_t amount) {
  AddCount(hero.Exp, amount);
  rule.RecalcHero(&hero);
}

void PartyBattle::Fight(int32_t area, uint32_t party1, uint32_t party2) {
  sides = {};
  sides[1].party = rule.FindParty(party1);
  sides[2].party = rule.FindParty(party2);
  if (sides[1].party == nullptr || sides[2].party == nullptr) return;

  ReportFile<Report::TBtlParty> rec;
  rec->Area = area;
  for (int32_t k = 1; k <= 2; ++k) {
    rule.HeroesFromIds(sides[k].heroes, sides[k].party->Member);
    OpenSide(k, area, rec->Side(k));
  }

  for (int32_t n = 1; n <= Rule::Const(BattleRound); ++n) {
    BtlRound round;
    // False means a side had no living hero left, so the round that could not open is not
    // recorded.
    if (!FightRound(n, round)) break;
    rec->Rounds.push_back(std::move(round));
  }

  Tally();
  for (int32_t k = 1; k <= 2; ++k) {
    const int32_t o = Other(k);
    PartyData& own = *sides[k].party;
    PartyData& other = *sides[o].party;
    // A side's fallen levels pay its opponent: 12 levels at a BattleAnniExpVar of 50 give 6. Each
    // party is the other side once, so both gain morale whatever the outcome.
    const int32_t exp = sides[k].fallenLevels * Rule::Const(BattleAnniExpVar) / 100;
    rule.GainPartyExp(other.ID, exp);
    rec->Side(o).Exp = exp;
    rule.GainPartyMorale(other.ID);
    AddCount(own.BtlCount, 1);
    AddCount(own.KillCount, sides[o].fallenCount);
    rec->Side(k).Annihilated = sides[k].survivor ? 0 : 1;
  }
  Rob(*rec);

  for (int32_t k = 1; k <= 2; ++k)
    for (HeroData* h : sides[k].heroes)
      if (h->HP <= 0) rule.RetireHero(h->ID);
  rec.Commit(*rule.report);
}

void PartyBattle::OpenSide(int32_t side, int32_t area, Report::BtlSide& rec) {
  const PartyData& party = *sides[side].party;
  rec.PartyId = static_cast<int32_t>(party.ID);
  for (int32_t m = 1; m < 32; ++m) rec.Miracle[m] = ElementOr0(party.Miracle, m);
  const int32_t areaAlign = rule.GetArea(area).Align->value;
  // Past this point the party shares the area's side; otherwise the three values keep their
  // initial state. The sign is dropped, so an alignment of -60 at a variable of 50 gives 30.
  if (GetAlignSide(party.Align) != GetAlignSide(areaAlign)) return;
  const int32_t a = std::abs(areaAlign);
  rec.Support = Clamp(a * Rule::Const(SupportEffAreaVar) / 100, -100, 100);
  rec.Initiative = Clamp(a * Rule::Const(InitiativeEffAreaVar) / 100, -100, 100);
  rec.Rob = Clamp(a * Rule::Const(RobEffAreaVar) / 100, -100, 100);
}

bool PartyBattle::FightRound(int32_t round, BtlRound& out) {
  for (int32_t k = 1; k <= 2; ++k) {
    bool any = false;
    for (HeroData* h : sides[k].heroes)
      if (Alive(h)) {
        h->Acted = 0;
        any = true;
      }
    if (!any) return false;
  }
  int32_t roll[3];
  // One side must lead, so equal rolls are drawn again. Roll has at least the outcomes 0 and 1, so
  // two sides with negative initiative can still differ and end the loop.
  do {
    for (int32_t k = 1; k <= 2; ++k) {
      const PartyData& p = *sides[k].party;
      const int32_t initiative =
          Rule::Const(InitiativeTieVar) * p.Tie / 100 + p.MiracleBonus[BonusInitiative] + p.Bonus[BonusInitiative];
      roll[k] = Roll(initiative);
    }
  } while (roll[1] == roll[2]);
  const int32_t first = roll[1] > roll[2] ? 1 : 2;

  out.Round = round;
  out.InitiativeSide = first;
  // Each exchange uses up one fresh hero per side, so the side with fewer living heroes bounds the
  // count. ex is renewed each pass because a draw sets neither Damage nor Fallen.
  for (BtlExchange ex; FightExchange(first, ex); ex = BtlExchange()) out.Exchanges.push_back(ex);
  return true;
}

bool PartyBattle::FightExchange(int32_t first, BtlExchange& out) {
  const int32_t second = Other(first);
  int32_t best = -100;
  int32_t skill = 0;
  HeroData* chosen[3] = {nullptr, nullptr, nullptr};
  for (int32_t s = 1; s <= 15; ++s) {
    if (!InPlay(rule.skills, s) || rule.skills[s].VsMonster->value != 0) continue;
    HeroData* hf = PickBtlHero(sides[first].heroes, s);
    if (hf == nullptr || ElementOr0(hf->Skill, s) <= 0) continue;
    HeroData* hs = PickBtlHero(sides[second].heroes, s);
    if (hs == nullptr) continue;
    const int32_t d = EffectiveValue(*hf, s) - EffectiveValue(*hs, s);
    // The first side seeks its largest lead: leads of -15 and 10 pick the 10. On a tie the later
    // skill wins, and a lead below -100 is not taken.
    if (d >= best) {
      best = d;
      skill = s;
      chosen[first] = hf;
      chosen[second] = hs;
    }
  }
  if (skill == 0) return false;

  // chosen is indexed by side number, not by initiative, so Hero1Id and Roll1 belong to side 1
  // whoever leads.
  HeroData& h1 = *chosen[1];
  HeroData& h2 = *chosen[2];
  out.Hero1Id = static_cast<int32_t>(h1.ID);
  out.Hero2Id = static_cast<int32_t>(h2.ID);
  out.SkillId = skill;
  out.Roll1 = Roll(HeroAttack(h1, *sides[1].party, skill));
  out.Roll2 = Roll(HeroAttack(h2, *sides[2].party, skill));

  if (out.Roll1 == out.Roll2) {
    out.Result = BtlExchange::PartyDraw;
    GainHeroExp(rule, h1, Rule::Const(BattleDrawExpVar) * h2.Level / 100);
    GainHeroExp(rule, h2, Rule::Const(BattleDrawExpVar) * h1.Level / 100);
  } else {
    const bool side1Won = out.Roll1 > out.Roll2;
    HeroData& winner = side1Won ? h1 : h2;
    HeroData& loser = side1Won ? h2 : h1;
    out.Result = side1Won ? BtlExchange::Side1Won : BtlExchange::Side2Won;
    out.Damage = std::abs(out.Roll1 - out.Roll2);
    AddCount(loser.HP, -out.Damage);
    GainHeroExp(rule, winner, Rule::Const(BattleWinExpVar) * loser.Level / 100);
    GainHeroExp(rule, loser, Rule::Const(BattleLoseExpVar) * winner.Level / 100);
    out.Fallen = loser.HP <= 0 ? 1 : 0;
  }
  h1.Acted = 1;
  h2.Acted = 1;
  return true;
}

void PartyBattle::Tally() {
  for (int32_t k = 1; k <= 2; ++k) {
    Side& side = sides[k];
    for (const HeroData* h : side.heroes) {
      if (Alive(h)) {
        side.survivor = true;
      } else {
        side.fallenLevels += h->Level;
        side.fallenCount += 1;
      }
    }
  }
}

void PartyBattle::Rob(Report::TBtlParty& rec) {
  int32_t value[3] = {0, 0, 0};
  for (int32_t k = 1; k <= 2; ++k) {
    const PartyData& p = *sides[k].party;
    if (sides[k].survivor)
      value[k] = Rule::Const(RobTieVar) * p.Tie / 100 + p.MiracleBonus[BonusRob] + p.Bonus[BonusRob];
  }
  if (value[1] == value[2]) return;
  const int32_t robber = value[1] > value[2] ? 1 : 2;
  const int32_t robbed = Other(robber);
  // A side without survivors takes nothing, even when the other side's
  // value has fallen below its 0.
  if (!sides[robber].survivor) return;
  PartyData& from = *sides[robbed].party;
  if (from.Item.empty()) return;
  // The lead is the percent chance: 25 wins on draws 0 to 24, and 100 or more cannot fail.
  if (value[robber] - value[robbed] <= ZEVRandom::Next() % 100) return;

  WeightedIdList items;
  for (uint32_t t : from.Item) items.push_back({t, 100});
  NormalizeWeights(items);
  const uint32_t taken = PickWeighted(items);
  sides[robber].party->Item.push_back(taken);
  std::erase(from.Item, taken);
  rec.Side(robber).RobbedItem = static_cast<int32_t>(taken);
}
