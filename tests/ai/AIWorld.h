#pragma once
// The computer player's world for tests, built on the rules' small world
// and run in an engine of its own:
// five areas in a row (1-2-3-4-5), god 1 holding areas 1 (Align 60) and 2
// (40) with its holy area 1, area 3 neutral, god 2 holding 4 (-40) and 5
// (-60) with its holy area 5; race 1 with capability 60 in skills 1 to 3;
// job 1 growing skills 1 and 2 by 3 and 1, job 2 skills 2 and 3 by 3 and 1;
// skill 3 only against monsters; facility 1 (allows job 1) in areas 1 and 5;
// monster 1 of level 1; treasure 1 of type 0 (Power 10) and 2 of type 1;
// nature 1 a character with support 5; no miracle in play; each god with
// 1000 reliance points and no party points. A made hero gets 2 growth steps,
// a job change costs 20 and a party 10 party points. Tests change values in
// place through the rule object's handles.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ai/AI.h"
#include "game/ai/AIHost.h"
#include "game/ai/AIRuleAccess.h"
#include "game/autoplay/AutoGame.h"
#include "tests/support/RuleWorld.h"
#include "tests/support/ScopedEngine.h"

class AIWorld : public AIHost {
 public:
  AIWorld();

  Rule& GetRule() override { return *rule; }
  void CommitPlan(int32_t god) override;
  // Party names: "White %d" for god 1, "Black %d" for god 2.
  std::string GetText(int32_t no) override;
  AutoGame::TextSource GetTextSource() const;

  // A hero of the god's side with HP 20 of 20 and skills 1 to 3.
  uint32_t AddHero(int32_t god, int32_t job, int32_t level, std::vector<int32_t> skills, int32_t charisma = 40);
  // A party of the god's side in the area, led by the first hero, not moved.
  uint32_t AddParty(int32_t god, int32_t area, std::vector<uint32_t> members);
  void SetLinks(int32_t area, std::vector<int32_t> links);
  // Makes miracle m usable by anyone for 10 reliance points.
  void SetMiracle(int32_t m, std::vector<int32_t> effect, int32_t level = 0);

  HeroData& Hero(uint32_t id) { return *rule->FindHero(id); }
  PartyData& Party(uint32_t id) { return *rule->FindParty(id); }
  GodRec& God(int32_t g) { return rule->GetGod(g); }
  AreaRec& Area(int32_t a) { return rule->GetArea(a); }

  ScopedEngine engine;
  RuleWorld world;
  std::unique_ptr<Rule> rule;
  std::vector<int32_t> commits;  // the gods committed, in order
};

// Data base arrays are the record's own vector; tests change them in place.
inline std::vector<int32_t>& MutableArray(ZEVDBRecordNumberArray* array) { return *array; }
