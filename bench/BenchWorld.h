#pragma once
// Shared by the rules benchmarks: the shipped balanced scenario with the
// given number of extra heroes on each side, in parties of four on the
// side's own areas.
#include <memory>
#include <vector>

#include "engine/core/ZEVRandom.h"
#include "game/autoplay/GameFolder.h"
#include "game/rules/Rule.h"

inline std::unique_ptr<Rule> LoadWorldWithHeroes(int heroesPerSide) {
  GameFolder().LoadScenario("SCENARIO\\sce_01.zdb");
  auto rule = std::make_unique<Rule>();
  rule->InitScenario();
  ZEVRandom::Seed(1);
  for (int32_t god = 1; god <= 2; ++god) {
    GodRec& g = rule->GetGod(god);
    if (g.JobFilter.empty()) continue;
    const uint32_t key = *g.JobFilter.begin();
    std::vector<int32_t> areas;
    rule->ListValidAreas(areas);
    std::vector<uint32_t> members;
    for (int i = 0; i < heroesPerSide; ++i) {
      g.ReliPt->value = 99999999;
      members.push_back(rule->MakeHero(god, "hero", static_cast<int32_t>(key & 0xFFFF), static_cast<int32_t>(key >> 16),
                                       i % 2, i % 3, 0));
      if (members.size() < 4) continue;
      g.PartyPt->value = 99999999;
      for (int32_t a : areas)
        if (rule->CanMakeParty(god, a)) {
          rule->MakeParty(god, a, "party", members);
          break;
        }
      members.clear();
    }
  }
  rule->RecalcWorld();
  return rule;
}
