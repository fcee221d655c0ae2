#pragma once
// Shared by the rules benchmarks: the shipped balanced scenario with the
// given number of extra heroes on each side, in parties of four on the
// side's own areas; and a saved copy of a rule object's state, from which
// each iteration can start afresh.
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/core/ZEVRandom.h"
#include "engine/db/ZEVDBMng.h"
#include "game/rules/Rule.h"

inline std::unique_ptr<Rule> LoadWorldWithHeroes(int heroesPerSide) {
  bench::Folder().LoadScenario("SCENARIO\\sce_01.zdb");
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

// The state of a rule object as a save holds it: every hero and party
// written into the scenario, the scenario as text in the scratch folder.
class SavedWorld {
 public:
  explicit SavedWorld(Rule& rule) : file_(bench::ScratchDir() + "/world.zdb") {
    rule.WriteScenarioHeroesAndParties();
    ZEVDBMng::GetInstance().DumpText(file_, "userdb.SCENARIO");
  }

  // Replaces the rule object by a fresh one over a fresh copy of the saved
  // state, loaded as a saved game is. The old one goes first: its handles
  // point into the scenario that is replaced.
  void Restore(std::unique_ptr<Rule>& rule) const {
    rule.reset();
    bench::Folder().LoadScenario(file_);
    rule = std::make_unique<Rule>();
    rule->InitScenario();
  }

 private:
  std::string file_;
};
