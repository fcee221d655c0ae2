/*
 * Sets up the rules' small world for the computer player's tests and adds heroes and parties to
 * it. The constructor writes its changes into the world first and makes the rule last; the helpers
 * then work on that rule. Heroes have to be added before the party that names them.
 */
#include "tests/ai/AIWorld.h"

AIWorld::AIWorld() {
  world.SetConst("HeroMakeStatusUpCnt", 2);
  world.SetConst("HeroJobChgCost", 20);
  world.SetConst("PartyPtCost", 10);
  world.Set("GOD", 2, "Holy", 5);
  const int32_t align[] = {60, 40, 0, -40, -60};
  const char* const links[] = {"{2}", "{1,3}", "{2,4}", "{3,5}", "{4}"};
  for (int a = 1; a <= 5; ++a) {
    world.Set("AREA", a, "Color", "0xFF00FF00");
    world.Set("AREA", a, "Race", 1);
    world.Set("AREA", a, "Ground", 1);
    world.Set("AREA", a, "Link", links[a - 1]);
    world.SetArea(a, "Align", align[a - 1]);
    world.SetArea(a, "Scale", 500);
  }
  for (int g = 0; g < 3; ++g) {
    world.SetGod(g, "ReliPt", 1000);
    world.SetGod(g, "PartyPt", 0);
  }
  // Each job has a row of 16 skills: 1 * 16 + 2 = 18 is job 1, skill 2. The table is cleared
  // first, so just the four entries set here grow.
  std::vector<int32_t>& growth = world.Array("JOB_SKILL");
  std::fill(growth.begin(), growth.end(), 0);
  growth[1 * 16 + 1] = 3;
  growth[1 * 16 + 2] = 1;
  growth[2 * 16 + 2] = 3;
  growth[2 * 16 + 3] = 1;
  std::vector<int32_t>& facilities = world.Array("SCE_AREA_FACILITY");
  facilities[3 * 16 + 1] = 999;
  facilities[5 * 16 + 1] = -80;
  world.Set("NATURE", 1, "Effect", "{20,5,0}");
  for (int m = 1; m <= 3; ++m) world.Set("MIRACLE", m, "Color", 0);
  rule = world.MakeRule();
}

void AIWorld::CommitPlan(int32_t god) {
  commits.push_back(god);
  rule->GetGod(god).PlanDone = 1;
}

// The function captures nothing, so it stays usable after this world's rule has been moved into a
// game.
AutoGame::TextSource AIWorld::GetTextSource() const {
  return [](int32_t no) { return std::string(no == 188 ? "White %d" : no == 189 ? "Black %d" : ""); };
}

std::string AIWorld::GetText(int32_t no) { return GetTextSource()(no); }

uint32_t AIWorld::AddHero(int32_t god, int32_t job, int32_t level, std::vector<int32_t> skills, int32_t charisma) {
  auto hero = std::make_unique<HeroData>(RuleWorld::Hero(0, Val(God(god).Align)));
  hero->Job = job;
  hero->Level = level;
  hero->HP = hero->MaxHP = 20;
  hero->Charisma = charisma;
  hero->Character = 0;
  hero->Nature.assign(HeroData::kNatureCount, 0);
  hero->Skill.assign(HeroData::kSkillCount, 0);
  // Skills past the third are dropped: {0, 10, 10, 10} fills skills 1 to 3 with 0, 10 and 10.
  for (size_t s = 0; s < skills.size() && s < 3; ++s) hero->Skill[s + 1] = skills[s];
  HeroData* added = rule->AddHero(0, std::move(hero));
  rule->RecalcHero(added);
  return added->ID;
}

uint32_t AIWorld::AddParty(int32_t god, int32_t area, std::vector<uint32_t> members) {
  PartyData* added =
      rule->AddParty(0, std::make_unique<PartyData>(RuleWorld::Party(0, Val(God(god).Align), area, members)));
  rule->RecalcParty(added);
  // AddHero recalculated the members before they had this party, so they are recalculated again
  // now that it exists.
  for (uint32_t id : members) rule->RecalcHero(rule->FindHero(id));
  return added->ID;
}

void AIWorld::SetLinks(int32_t area, std::vector<int32_t> links) { MutableArray(Area(area).Link) = std::move(links); }

void AIWorld::SetMiracle(int32_t m, std::vector<int32_t> effect, int32_t level) {
  MiracleRec& miracle = rule->GetMiracle(m);
  Val(miracle.Color) = 1;
  Val(miracle.Level) = level;
  Val(miracle.ReliPt) = 10;
  MutableArray(miracle.Effect) = std::move(effect);
  // The effects were replaced in place, so the rule's index of them is built again.
  rule->IndexEffects();
}
