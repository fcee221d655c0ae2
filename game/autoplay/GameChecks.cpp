#include "game/autoplay/GameChecks.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/StrFormat.h"
#include "game/ai/AIRuleAccess.h"

namespace {

using FaultList = std::vector<std::string>;

bool Outside(int32_t v, int32_t low, int32_t high) { return v < low || v > high; }

void CheckHeroes(Rule& rule, FaultList& faults) {
  std::set<uint32_t> ids;
  for (const auto& hero : Heroes(rule)) {
    if (!ids.insert(hero->ID).second) faults.push_back(StrFormat("hero %d twice", hero->ID));
    const uint32_t base = GetAlignSide(hero->Align) == SideWhite ? 10000 : 20000;
    if (hero->ID < base || hero->ID > base + 4096)
      faults.push_back(StrFormat("hero %d outside its side's IDs", hero->ID));
    if (Outside(hero->HP, 0, std::max(hero->MaxHP, 0)))
      faults.push_back(StrFormat("hero %d HP %d", hero->ID, hero->HP));
    if (Outside(hero->Level, 1, 100)) faults.push_back(StrFormat("hero %d level %d", hero->ID, hero->Level));
    if (hero->Exp < 0) faults.push_back(StrFormat("hero %d experience %d", hero->ID, hero->Exp));
  }
}

void CheckParties(Rule& rule, FaultList& faults, std::map<uint32_t, int32_t>& treasures) {
  std::set<uint32_t> ids;
  std::set<uint32_t> members;
  for (const auto& party : Parties(rule)) {
    if (!ids.insert(party->ID).second) faults.push_back(StrFormat("party %d twice", party->ID));
    if (Outside(party->Tie, 0, 100)) faults.push_back(StrFormat("party %d morale %d", party->ID, party->Tie));
    if (party->Member.empty() && party->Area != 0)
      faults.push_back(StrFormat("empty party %d in area %d", party->ID, party->Area));
    for (uint32_t item : party->Item) ++treasures[item];
    for (uint32_t id : party->Member) {
      const HeroData* hero = rule.FindHero(id);
      if (!hero) {
        faults.push_back(StrFormat("party %d lists missing hero %d", party->ID, id));
        continue;
      }
      if (hero->HP == 0) faults.push_back(StrFormat("party %d lists fallen hero %d", party->ID, id));
      if (hero->PartyId != party->ID)
        faults.push_back(StrFormat("hero %d in party %d names party %d", id, party->ID, hero->PartyId));
      if (!members.insert(id).second) faults.push_back(StrFormat("hero %d in two parties", id));
    }
  }
}

void CheckAreas(Rule& rule, FaultList& faults, std::map<uint32_t, int32_t>& treasures) {
  for (int32_t a = 1; a < AreaCount(rule); ++a) {
    const AreaRec& area = rule.GetArea(a);
    if (!area.InPlay()) continue;
    std::multiset<uint32_t> listed(area.PartyIds.begin(), area.PartyIds.end()), standing;
    for (const auto& party : Parties(rule))
      if (party->Area == a) standing.insert(party->ID);
    if (listed != standing) faults.push_back(StrFormat("area %d lists other parties than stand there", a));
    if (Outside(Val(area.Align), -100, 100)) faults.push_back(StrFormat("area %d align %d", a, Val(area.Align)));
    if (Outside(Val(area.Secure), 0, 100)) faults.push_back(StrFormat("area %d secure %d", a, Val(area.Secure)));
    if (Val(area.Item) != 0) ++treasures[uint32_t(Val(area.Item))];
  }
}

}  // namespace

std::vector<std::string> GameChecks::Faults(Rule& rule) {
  FaultList faults;
  std::map<uint32_t, int32_t> treasures;  // places of each treasure
  CheckHeroes(rule, faults);
  CheckParties(rule, faults, treasures);
  CheckAreas(rule, faults, treasures);
  for (const auto& [item, places] : treasures)
    if (item != 0 && places > 1) faults.push_back(StrFormat("treasure %d in %d places", item, places));
  for (int32_t g = 1; g <= 2; ++g) {
    const GodRec& god = rule.GetGod(g);
    if (Outside(Val(god.ReliPt), -99999999, 99999999))
      faults.push_back(StrFormat("god %d points %d", g, Val(god.ReliPt)));
    if (Outside(Val(god.Level), 0, 100)) faults.push_back(StrFormat("god %d level %d", g, Val(god.Level)));
  }
  if (Outside(WorldPower(), -100, 100)) faults.push_back(StrFormat("power %d", WorldPower()));
  if (WorldTurn() > WorldMaxTurn()) faults.push_back(StrFormat("turn %d past %d", WorldTurn(), WorldMaxTurn()));
  return faults;
}
