#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "engine/core/ZEVRandom.h"
#include "game/rules/Report.h"
#include "game/rules/Rule.h"
#include "game/rules/RuleConst.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/rules/RuleTestSupport.h"

// The last committed report record of kind T; fails the test when none.
template <class T>
const T& LastRecord(const Rule& rule) {
  const auto& records = rule.report->Records();
  for (auto it = records.rbegin(); it != records.rend(); ++it)
    if ((*it)->Type == T::kType) return static_cast<const T&>(**it);
  ADD_FAILURE() << "no record of type " << T::kType;
  static const T none;
  return none;
}

template <class T>
size_t CountRecords(const Rule& rule) {
  size_t n = 0;
  for (const auto& r : rule.report->Records()) n += r->Type == T::kType ? 1 : 0;
  return n;
}

inline void SetConst(RuleConst c, int32_t value) { ZEVAppDBAcs::GetInstance().EXPRULE[c]->value = value; }

// The small test world with heroes and parties added straight to the rule
// object: change the world's values, then Load.
class TurnTest : public RuleTest {
 protected:
  Rule& Load(GameOptions options = 0) {
    rule = world.MakeRule(options);
    ZEVRandom::Seed(1);  // the same game on every run
    return *rule;
  }
  // A hero of god 1 or 2 at level 1 with HP = MaxHP = hp and the given
  // skill values from skill 1 on (all others 0).
  HeroData& AddHero(int32_t god, int32_t hp, std::initializer_list<int32_t> skills = {}) {
    auto hero = std::make_unique<HeroData>(RuleWorld::Hero(0, rule->GetGod(god).Align->value));
    hero->HP = hp;
    hero->MaxHP = hp;
    hero->Skill.assign(HeroData::kSkillCount, 0);
    int32_t s = 1;
    for (int32_t v : skills) hero->Skill[static_cast<size_t>(s++)] = v;
    HeroData* added = rule->AddHero(0, std::move(hero));
    rule->RecalcHero(added);
    return *added;
  }
  PartyData& AddParty(int32_t god, int32_t area, std::vector<uint32_t> members) {
    auto party =
        std::make_unique<PartyData>(RuleWorld::Party(0, rule->GetGod(god).Align->value, area, std::move(members)));
    PartyData* added = rule->AddParty(0, std::move(party));
    rule->RecalcParty(added);
    for (uint32_t id : added->Member) rule->RecalcHero(rule->FindHero(id));
    return *added;
  }
  // A one-hero party.
  PartyData& PartyOf(int32_t god, int32_t area, int32_t hp = 100, std::initializer_list<int32_t> skills = {20}) {
    return AddParty(god, area, {AddHero(god, hp, skills).ID});
  }

  std::unique_ptr<Rule> rule;
};
