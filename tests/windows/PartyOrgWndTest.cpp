// The party organisation window: who may join, the name of a new party, the
// slots and buttons as members come and go, retired heroes leaving the
// organisation, the automatic choice and the confirm.
#include <algorithm>

#include "engine/core/StrFormat.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "tests/windows/WindowFixture.h"

namespace {

class PartyOrgWndTest : public PlanningWindowTest {
 protected:
  PartyOrgWnd& Window() { return Screen().partyOrgWnd; }
  uint32_t MakeHero(int32_t god, int32_t charisma = 50) {
    const uint32_t key = *GetRule().GetGod(god).JobFilter.begin();
    const uint32_t id = GetRule().MakeHero(god, "カイ", int32_t(key & 0xFFFF), int32_t(key >> 16), 0, 0,
                                           int32_t(GetRule().characterNatures.front()));
    HeroData& hero = *GetRule().FindHero(id);
    hero.Charisma = charisma;
    GetRule().RecalcHero(&hero);
    return id;
  }
  // Heroes with every value of the automatic choice set.
  uint32_t Candidate(int32_t quest, int32_t charisma, int32_t maxHp, int32_t skill1) {
    const uint32_t id = MakeHero(LocalGod(), charisma);
    HeroData& hero = *GetRule().FindHero(id);
    hero.Quest = quest;
    hero.MaxHP = hero.HP = maxHp;
    std::fill(hero.Skill.begin(), hero.Skill.end(), 0);
    hero.Skill[1] = skill1;
    hero.Nature.assign(hero.Nature.size(), 0);
    GetRule().RecalcHero(&hero);
    return id;
  }
  static bool Holds(const std::vector<uint32_t>& list, uint32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  }
};

}  // namespace

TEST_F(PartyOrgWndTest, ANewPartyIsNamedAfterItsNumberAndTakesOnlyFreeLivingOwnHeroes) {
  const uint32_t free = MakeHero(1), dead = MakeHero(1), inParty = MakeHero(1), rival = MakeHero(2);
  GetRule().FindHero(dead)->HP = 0;
  GetRule().MakeParty(1, 2, "ひとり", {inParty});
  Window().Setup(0, 0);
  const GodRec& god = GetRule().GetGod(1);
  const int32_t number = int32_t(GetRule().PeekPartyId(god.Align->value) + 1 - god.partyIdBase);
  EXPECT_EQ(PartyOrgWnd::Name(), StrFormat(ResourceText(188).c_str(), number));
  EXPECT_EQ(number, 2);  // the first party has its ID
  EXPECT_TRUE(Window().Members.empty());
  EXPECT_EQ(Window().Candidates, std::vector<uint32_t>{free});
  EXPECT_FALSE(Holds(Window().Candidates, rival));
}

TEST_F(PartyOrgWndTest, MembersComeAndGoAndTheConfirmFollowsThePartyAndItsName) {
  const uint32_t a = MakeHero(1, 40), b = MakeHero(1, 40);
  Screen().SelectedArea = 2;
  Window().Setup(0, 0);
  Open(Window());
  EXPECT_FALSE(In(Window(), 330)->Has(kUIVisible));  // no leader yet
  EXPECT_FALSE(Enabled(In(Window(), 344)));
  Click(In(Window(), 355, a));
  EXPECT_EQ(Window().Members, std::vector<uint32_t>{a});
  EXPECT_TRUE(In(Window(), 330)->Has(kUIVisible));
  EXPECT_EQ(In(Window(), 334)->UserData, a);
  const PartyData trial = Window().TrialParty(Window().Members);
  EXPECT_EQ(TextOf(In(Window(), 322)), StrFormat("%d／%d", 1, trial.MemberLimit));
  EXPECT_TRUE(Enabled(In(Window(), 344)));
  // A full party takes no one more.
  EXPECT_EQ(Enabled(In(Window(), 355, b)), trial.MemberLimit > 1);

  for (const std::string& name : {std::string(), std::string("NUMBER"), std::string("#a")}) {
    PartyOrgWnd::Name() = name;
    Window().Refresh();
    EXPECT_FALSE(Enabled(In(Window(), 344))) << name;
  }
  PartyOrgWnd::Name() = "先遣隊";
  Window().Refresh();
  EXPECT_TRUE(Enabled(In(Window(), 344)));
  // The leader's button gives every member back.
  Click(In(Window(), 332));
  EXPECT_TRUE(Window().Members.empty());
  EXPECT_TRUE(Holds(Window().Candidates, a));

  Click(In(Window(), 355, a));
  const int32_t points = GetRule().GetGod(1).PartyPt->value;
  Click(In(Window(), 344));
  EXPECT_EQ(Top(), nullptr);
  const PartyData* made = GetRule().FindParty(GetRule().FindHero(a)->PartyId);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Area, 2);
  EXPECT_EQ(made->Name, "先遣隊");
  EXPECT_EQ(GetRule().GetGod(1).PartyPt->value, points - Rule::Const(PartyPtCost));
}

TEST_F(PartyOrgWndTest, ARetiredHeroLeavesTheOrganisation) {
  struct Case {
    const char* what;
    std::vector<uint32_t> members, candidates;
    uint32_t dropped;
    std::vector<uint32_t> membersAfter, candidatesAfter;
  };
  const uint32_t l = MakeHero(1), m = MakeHero(1), c = MakeHero(1);
  const Case cases[] = {
      {"the leader", {l, m}, {c}, l, {}, {c, m}},
      {"a member", {l, m}, {c}, m, {l}, {c}},
      {"a candidate", {l, m}, {c}, c, {l, m}, {}},
      {"a hero nobody knows", {l, m}, {c}, 99999, {l, m}, {c}},
  };
  for (const Case& k : cases) {
    Window().Members = k.members;
    Window().Candidates = k.candidates;
    Window().DropHero(k.dropped);
    EXPECT_EQ(Window().Members, k.membersAfter) << k.what;
    EXPECT_EQ(Window().Candidates, k.candidatesAfter) << k.what;
  }
}

TEST_F(PartyOrgWndTest, TheAutomaticChoiceScoresTheCandidates) {
  // A mission candidate leads once the mission is ticked, though another
  // has more charisma and hit points.
  const uint32_t strong = Candidate(0, 60, 60, 10), mission = Candidate(1, 40, 30, 5);
  const uint32_t weak = Candidate(2, 35, 10, 0), nobody = Candidate(2, 30, 1, 0);
  Window().Setup(0, 0);
  Window().Candidates = {strong, mission, weak, nobody};
  Open(Window());
  Window().QuestFlags[1] = 1;
  Window().AutoSelectMembers();
  ASSERT_FALSE(Window().Members.empty());
  EXPECT_EQ(Window().Members.front(), mission);
  const PartyData trial = Window().TrialParty(Window().Members);
  // It stops at the party's limit with candidates left.
  EXPECT_EQ(int32_t(Window().Members.size()), trial.MemberLimit);
  EXPECT_FALSE(Window().Candidates.empty());

  // Unticked, the strongest leads.
  Window().QuestFlags = {};
  Window().AutoSelectMembers();
  EXPECT_EQ(Window().Members.front(), strong);

  // A reorganised party keeps its leader.
  const uint32_t party = GetRule().MakeParty(1, 2, "隊", {weak});
  Window().Setup(1, party);
  Window().Candidates.insert(Window().Candidates.end(), {strong, mission});
  Window().AutoSelectMembers();
  EXPECT_EQ(Window().Members.front(), weak);

  // Nobody scores above 0 (the wrong quest for a ticked one): nobody is chosen.
  const uint32_t zero = Candidate(2, 40, 1, 0);
  Window().Setup(0, 0);
  Window().Candidates = {zero};
  Window().QuestFlags[1] = 1;
  Window().AutoSelectMembers();
  EXPECT_TRUE(Window().Members.empty());
  EXPECT_EQ(Window().Candidates, std::vector<uint32_t>{zero});
}
