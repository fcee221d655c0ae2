// The hero list and the hero detail: the making buttons as the god's plan
// and points allow them, the random hero's draws, what the detail shows,
// its buttons, and retirement after the question.
#include <algorithm>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVRandom.h"
#include "engine/ui/ZEVUILabel.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/rules/Rule.h"
#include "game/screen/ListSortKeys.h"
#include "tests/windows/WindowFixture.h"

namespace {

// Each test puts a state into the rules or a window's fields, opens the window, clicks widgets
// found by their number, and reads the outcome back from the rules, the windows' lists and the
// window on top. Fields such as IdList, HeroId and Rival are set before Open, so the window is
// built from them.
class HeroWindowTest : public PlanningWindowTest {
 protected:
  // A hero of the local god, of the first race and job its facilities pair.
  uint32_t MakeHero(const std::string& name, int32_t gender = 0) {
    // The key holds the job in its high 16 bits and the race in its low 16: (3 << 16) ^ 5 splits
    // into job 3 and race 5. The set is ordered, so begin() is the lowest job with its lowest
    // race. The filter must not be empty, since begin() is dereferenced unchecked.
    const uint32_t key = *GetRule().GetGod(LocalGod()).JobFilter.begin();
    return GetRule().MakeHero(LocalGod(), name, int32_t(key & 0xFFFF), int32_t(key >> 16), gender, 0,
                              int32_t(GetRule().characterNatures.front()));
  }
  // Only for an ID the rules know, as the pointer is not checked. A retired hero is still found,
  // with 0 HP, and the retirement test relies on that.
  HeroData& Hero(uint32_t id) { return *GetRule().FindHero(id); }
};

}  // namespace

TEST_F(HeroWindowTest, TheMakingButtonsFollowTheListTheGodsPlanAndPoints) {
  struct Case {
    uint32_t rival;
    int32_t reliPt;
    int32_t planDone;
    uint32_t caption;
    bool make, random;
  };
  // Each later row changes one condition of the first, so a button that differs points at its
  // cause. Lack of points stops only the random hero; a committed plan or the rival's list stops
  // both buttons.
  const Case cases[] = {
      {0, 500, 0, 78, true, true},
      {1, 500, 0, 79, false, false},  // the rival's heroes
      {0, 0, 0, 78, true, false},     // no race the god can pay for
      {0, 500, 1, 78, false, false},  // the plan is committed
  };
  HeroWnd& heroes = Screen().heroWnd;
  for (const Case& c : cases) {
    GetRule().GetGod(LocalGod()).ReliPt->value = c.reliPt;
    GetRule().GetGod(LocalGod()).PlanDone = c.planDone;
    heroes.Rival = c.rival;
    Open(heroes);
    EXPECT_EQ(static_cast<ZEVUILabel*>(In(heroes, 189))->TextNo, c.caption);
    EXPECT_EQ(Enabled(In(heroes, 193)), c.make) << c.rival << c.reliPt << c.planDone;
    EXPECT_EQ(Enabled(In(heroes, 194)), c.random) << c.rival << c.reliPt << c.planDone;
    // The keys depend on points and plan but not on whose list is shown: in the rival row 500
    // points and an open plan leave them filled, though both buttons are off.
    EXPECT_EQ(heroes.MakeKeys.empty(), c.reliPt == 0 || c.planDone);
  }
}

TEST_F(HeroWindowTest, TheListShowsItsHeroesInTheChosenOrderAndTheDetailBrowsesIt) {
  const std::vector<uint32_t> made = {MakeHero("ガイウス"), MakeHero("アルマ"), MakeHero("ベルン")};
  Hero(made[1]).Level = 5;
  HeroWnd& heroes = Screen().heroWnd;
  // The window gets its own copy of the list. Open rewrites that copy in sorted order, while made
  // keeps the order of creation for working out the expected result.
  heroes.IdList = made;
  heroes.SortPopup.Value = 2;  // by level, highest first
  Open(heroes);
  std::vector<HeroData*> sorted;
  GetRule().HeroesFromIds(sorted, made);
  SortHeroList(heroes.SortPopup, sorted);
  // The loop below compares the window with the same sort function, so this check is what ties the
  // order to the level: the second hero made, raised to level 5, must come first.
  ASSERT_EQ(sorted.front()->ID, made[1]);
  const std::vector<ZEVUI*> rows = FindWidgets(heroes.FindOpenUI(), 197);
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->UserData, sorted[i]->ID);
    EXPECT_EQ(heroes.IdList[i], sorted[i]->ID);  // rewritten in the shown order
    EXPECT_EQ(TextOf(FindWidget(rows[i], 198)), sorted[i]->Name);
    EXPECT_EQ(TextOf(FindWidget(rows[i], 199)), StrFormat(ResourceText(210).c_str(), sorted[i]->Level));
  }
  Click(rows[2]);
  EXPECT_EQ(Top(), &Screen().heroDtlWnd);
  EXPECT_EQ(Screen().heroDtlWnd.HeroId, sorted[2]->ID);
  // The detail browses the list in its rewritten order, not in the order the heroes were made.
  EXPECT_EQ(Screen().heroDtlWnd.BrowseList, heroes.IdList);
}

TEST_F(HeroWindowTest, ARandomHeroOfASingleKeyTakesItsRaceAndJobAfterTheFirstDraw) {
  GodRec& god = GetRule().GetGod(LocalGod());
  // One key, job 3 with race 5, leaves the choice of race and job no freedom, so both can be
  // checked as plain numbers. It has to be set before Open, which fills MakeKeys from it.
  god.JobFilter = {(3u << 16) ^ 5u};
  HeroWnd& heroes = Screen().heroWnd;
  Open(heroes);
  ASSERT_EQ(heroes.MakeKeys, god.JobFilter);
  // Taken after Open, so that draws made while opening could not shift the forecast. The draw
  // thrown away next is the one that picks the key; it is spent even with a single key to pick
  // from.
  const uint32_t before = ZEVRandom::GetState();
  // The nature is the second draw, the gender the third.
  ZEVRandom::Next();
  // The forecast uses the window's own picking function and keeps the window's order: nature,
  // gender, quest. Swapping two of these lines would give each value the other's draw.
  const uint32_t nature = HeroMakWnd::PickEvenly(GetRule().characterNatures);
  const int32_t gender = ZEVRandom::Next() % 2;
  const int32_t quest = ZEVRandom::Next() % 3;
  // Winds the generator back so that the click meets the same draws as the forecast. Without this
  // the click would start after the draws already used.
  ZEVRandom::SetState(before);
  const size_t count = heroes.IdList.size();
  Click(In(heroes, 194));
  ASSERT_EQ(heroes.IdList.size(), count + 1);
  // The new hero is expected at the end of the list.
  const HeroData& hero = Hero(heroes.IdList.back());
  EXPECT_EQ(hero.Race, 5);
  EXPECT_EQ(hero.Job, 3);
  EXPECT_EQ(hero.Character, int32_t(nature));
  EXPECT_EQ(hero.Gender, gender);
  EXPECT_EQ(hero.Quest, quest);
}

TEST_F(HeroWindowTest, TheDetailShowsTheHeroAndItsButtonsOpenTheirWindows) {
  const uint32_t id = MakeHero("セレナ", 1);
  HeroDtlWnd& detail = Screen().heroDtlWnd;
  detail.HeroId = id;
  detail.BrowseList = {id};
  Open(detail);
  const HeroData& hero = Hero(id);
  EXPECT_EQ(TextOf(In(detail, 233)), hero.Name);
  EXPECT_EQ(TextOf(In(detail, 238)), StrFormat(ResourceText(208).c_str(), ResourceText(26)));
  EXPECT_EQ(TextOf(In(detail, 247)), StrFormat(ResourceText(214).c_str(), ResourceText(45)));
  std::vector<uint32_t> natures;
  for (ZEVUI* row : FindWidgets(detail.FindOpenUI(), 38)) natures.push_back(row->UserData);
  std::vector<uint32_t> held;
  // Index 0 is skipped, and a nature the hero holds gets a row only if its table entry is in play.
  // The skills below have no such filter: one row for each entry of SkillList.
  for (size_t n = 1; n < hero.Nature.size(); ++n)
    if (hero.Nature[n] && GetRule().natures[n].InPlay()) held.push_back(uint32_t(n));
  EXPECT_EQ(natures, held);
  EXPECT_EQ(FindWidgets(detail.FindOpenUI(), 39).size(), hero.SkillList.size());

  for (uint32_t button : {253u, 254u, 255u}) EXPECT_TRUE(Enabled(In(detail, button))) << button;
  Click(In(detail, 253));
  EXPECT_EQ(Top(), &Screen().heroMakWnd);
  EXPECT_EQ(Screen().heroMakWnd.Mode, 1u);
  EXPECT_EQ(Screen().heroMakWnd.Job, hero.Job);
  // Uncovers the detail again, so that the next button is clicked with the detail on top.
  Screen().CloseTopWindow();
  Click(In(detail, 254));
  EXPECT_EQ(Top(), &Screen().miracleWnd);
  EXPECT_EQ(Screen().miracleWnd.TargetKind, MiracleWnd::kTargetHero);
  EXPECT_EQ(Screen().miracleWnd.TargetId, id);
}

TEST_F(HeroWindowTest, RetiringAfterTheQuestionTakesTheHeroOutOfEveryList) {
  const uint32_t id = MakeHero("ドラン");
  const uint32_t other = MakeHero("エルザ");
  Screen().heroWnd.IdList = {id, other};
  Screen().partyOrgWnd.Setup(0, 0);
  // Makes sure the hero is a candidate to begin with; otherwise finding none after the retirement
  // would prove nothing. The organisation window is only set up, not opened, and must still drop
  // the hero.
  ASSERT_NE(std::find(Screen().partyOrgWnd.Candidates.begin(), Screen().partyOrgWnd.Candidates.end(), id),
            Screen().partyOrgWnd.Candidates.end());
  HeroDtlWnd& detail = Screen().heroDtlWnd;
  // The list is opened first so that it lies under the detail and is on top once the detail
  // closes.
  Open(Screen().heroWnd);
  detail.HeroId = id;
  Open(detail);
  Click(In(detail, 255));
  ZEVUI* question = ZEVUIMng::GetInstance().FindUI(29);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(TextOf(FindWidget(question, 137)), StrFormat(ResourceText(232).c_str(), Hero(id).Name));
  Click(FindWidget(question, 139));  // no: nothing happens
  EXPECT_GT(Hero(id).HP, 0);
  EXPECT_EQ(Top(), &detail);
  Click(In(detail, 255));
  // The question is looked up again, since the pointer from the first time belongs to a question
  // already answered.
  Click(FindWidget(ZEVUIMng::GetInstance().FindUI(29), 138));
  EXPECT_EQ(Hero(id).HP, 0);
  EXPECT_EQ(Screen().heroWnd.IdList, std::vector<uint32_t>{other});
  EXPECT_EQ(std::count(Screen().partyOrgWnd.Candidates.begin(), Screen().partyOrgWnd.Candidates.end(), id), 0);
  EXPECT_EQ(Top(), &Screen().heroWnd);  // the list below opens again
}

TEST_F(HeroWindowTest, AGoneHerosWindowChangesNothing) {
  const uint32_t id = MakeHero("ロウ");
  HeroDtlWnd& detail = Screen().heroDtlWnd;
  detail.HeroId = id;
  detail.BrowseList = {id};
  Open(detail);
  // Retires through the rules and not by the button, so the detail stays open on a hero who is
  // gone.
  GetRule().RetireHero(id);
  detail.Refresh();
  // Dumped after the retirement and the refresh, so any difference found later comes from the
  // clicks alone.
  const std::string plan = PlanDump();
  for (uint32_t button : {230u, 231u, 253u, 254u, 255u, 233u, 235u, 244u, 247u, 248u}) Click(In(detail, button));
  EXPECT_EQ(PlanDump(), plan);
  EXPECT_EQ(Top(), &detail);
  EXPECT_EQ(detail.Popup, nullptr);
  EXPECT_EQ(detail.HeroId, id);
}
