/*
 * Collects every fault as text in one list: the rule invariants' findings come first, then two
 * cross-checks between heroes, parties and areas. The checks append and carry on, so one broken
 * state can give several faults, and an empty list means that none was found.
 */
#include "game/autoplay/GameChecks.h"

#include <set>

#include "engine/core/StrFormat.h"
#include "game/ai/AIRuleAccess.h"
#include "game/rules/RuleInvariants.h"

namespace {

using FaultList = std::vector<std::string>;

void CheckPartyLinks(Rule& rule, FaultList& faults) {
  for (const auto& party : Parties(rule)) {
    if (party->Member.empty() && party->Area != 0)
      faults.push_back(StrFormat("empty party %d in area %d", party->ID, party->Area));
    for (uint32_t id : party->Member) {
      const HeroData* hero = rule.FindHero(id);
      // An ID without a hero is passed over here.
      if (hero && hero->PartyId != party->ID)
        faults.push_back(StrFormat("hero %d in party %d names party %d", id, party->ID, hero->PartyId));
    }
  }
}

void CheckAreaLists(Rule& rule, FaultList& faults) {
  // Starts at 1 because area 0 stands for a party that is nowhere.
  for (int32_t a = 1; a < AreaCount(rule); ++a) {
    const AreaRec& area = rule.GetArea(a);
    if (!area.InPlay()) continue;
    // Order is ignored but repeats count: a list of {3, 3} differs from party 3 standing there
    // once.
    std::multiset<uint32_t> listed(area.PartyIds.begin(), area.PartyIds.end()), standing;
    for (const auto& party : Parties(rule))
      if (party->Area == a) standing.insert(party->ID);
    if (listed != standing) faults.push_back(StrFormat("area %d lists other parties than stand there", a));
  }
}

}  // namespace

std::vector<std::string> GameChecks::Faults(Rule& rule) {
  FaultList faults = RuleInvariants::Faults(rule, RuleInvariants::Of(rule));
  CheckPartyLinks(rule, faults);
  CheckAreaLists(rule, faults);
  return faults;
}
