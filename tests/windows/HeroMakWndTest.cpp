// The hero making window: its choice lists follow the god's job filter,
// its draws come in a fixed number, the confirm button follows the name and
// the rules' checks, the job change mode offers only the job, and in a
// network game once the local plan is committed its draws leave the
// generator as it was.
#include "engine/core/StrFormat.h"
#include "engine/core/ZEVRandom.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/rules/Rule.h"
#include "tests/windows/WindowFixture.h"

namespace {

class HeroMakWndTest : public PlanningWindowTest {
 protected:
  HeroMakWnd& Window() { return Screen().heroMakWnd; }
  // The values of the rows of the open choice list.
  std::vector<uint32_t> Offered() {
    std::vector<uint32_t> values;
    for (ZEVUI* row : FindWidgets(ZEVUIMng::GetInstance().FindUI(27), 28)) values.push_back(row->UserData);
    return values;
  }
  // The generator's state after n draws from the given one.
  static uint32_t After(uint32_t state, int n) {
    const uint32_t keep = ZEVRandom::GetState();
    ZEVRandom::SetState(state);
    for (int i = 0; i < n; ++i) ZEVRandom::Next();
    const uint32_t after = ZEVRandom::GetState();
    ZEVRandom::SetState(keep);
    return after;
  }
};

constexpr uint32_t Key(uint32_t job, uint32_t race) { return (job << 16) ^ race; }

// A peer that never answers: enough for a network game's planning phase.
class QuietLink : public GameLink {
 public:
  void Send(const std::vector<uint8_t>&, bool) override {}
  GameReceive ReceiveGame(const GameReceiver&, GameMessage*) override { return GameReceive::None; }
  size_t PlayerCount() override { return 2; }
};

}  // namespace

TEST_F(HeroMakWndTest, TheRaceAndJobListsOfferWhatTheFacilitiesPair) {
  struct Case {
    uint32_t button;  // 210 races, 213 jobs
    int32_t race, job;
    std::vector<uint32_t> offered;
  };
  const Case cases[] = {
      {210, 0, 0, {0, 2, 5}},  // any job: every race with some job
      {210, 0, 3, {0, 2, 5}}, {210, 0, 1, {0, 5}}, {213, 0, 0, {0, 1, 3}}, {213, 5, 0, {0, 1, 3}}, {213, 2, 0, {0, 3}},
  };
  GetRule().GetGod(LocalGod()).JobFilter = {Key(3, 5), Key(1, 5), Key(3, 2)};
  Window().Setup(0, 0);
  Open(Window());
  for (const Case& c : cases) {
    Window().Race = c.race;
    Window().Job = c.job;
    Click(In(Window(), c.button));
    EXPECT_EQ(Offered(), c.offered) << c.button << " race " << c.race << " job " << c.job;
  }
  // A row sets the choice and the list closes.
  Click(FindWidget(ZEVUIMng::GetInstance().FindUI(27), 28, 3));
  EXPECT_EQ(Window().Job, 3);
  EXPECT_EQ(Window().Popup, nullptr);
  EXPECT_EQ(TextOf(In(Window(), 212)), *GetRule().jobs[3].Name);
}

TEST_F(HeroMakWndTest, PreparingAndRandomChoicesTakeTheirNumberOfDraws) {
  struct Case {
    bool emptyFilter;
    bool random;  // RandomChoice, else Setup(0, 0)
    int draws;
  };
  const Case cases[] = {{false, false, 4}, {true, false, 4}, {false, true, 6}, {true, true, 4}};
  const std::set<uint32_t> filter = GetRule().GetGod(LocalGod()).JobFilter;
  for (const Case& c : cases) {
    GetRule().GetGod(LocalGod()).JobFilter = c.emptyFilter ? std::set<uint32_t>() : filter;
    const uint32_t before = ZEVRandom::GetState();
    if (c.random)
      Window().RandomChoice();
    else
      Window().Setup(0, 0);
    EXPECT_EQ(ZEVRandom::GetState(), After(before, c.draws)) << c.emptyFilter << c.random;
    if (c.emptyFilter) {
      EXPECT_EQ(Window().Race, 0);
      EXPECT_EQ(Window().Job, 0);
    }
  }
}

TEST_F(HeroMakWndTest, ConfirmFollowsTheNameAndTheRulesChecks) {
  const uint32_t key = *GetRule().GetGod(LocalGod()).JobFilter.begin();
  Window().Setup(0, 0);
  Window().Race = int32_t(key & 0xFFFF);
  Window().Job = int32_t(key >> 16);
  Open(Window());
  struct Case {
    std::string name;
    bool confirm;
  };
  const Case cases[] = {
      {"", false},         {"a", true}, {"セレス", true}, {"NUMBER", false},  // a keyword the save could not read back
      {"#x", false},                                                          // a comment line there
      {"a\"b", false},                                                        // the end of the string there
      {"\xB1\xB2", false},                                                    // half-width katakana the reader refuses
  };
  for (const Case& c : cases) {
    HeroMakWnd::Name() = c.name;
    Window().Refresh();
    EXPECT_EQ(Enabled(In(Window(), 226)), c.confirm) << c.name;
  }
  // Typing follows at once.
  HeroMakWnd::Name().clear();
  Click(In(Window(), 207));
  Window().Refresh();
  EXPECT_FALSE(Enabled(In(Window(), 226)));
  Type("k");
  EXPECT_TRUE(Enabled(In(Window(), 226)));
  // No points for the race: no confirm.
  GetRule().GetGod(LocalGod()).ReliPt->value = 0;
  Window().Refresh();
  EXPECT_FALSE(Enabled(In(Window(), 226)));
}

TEST_F(HeroMakWndTest, ConfirmingMakesTheHeroAndListsIt) {
  const uint32_t key = *GetRule().GetGod(LocalGod()).JobFilter.begin();
  Open(Screen().heroWnd);
  Click(In(Screen().heroWnd, 193));
  ASSERT_EQ(Top(), &Window());
  Window().Race = int32_t(key & 0xFFFF);
  Window().Job = int32_t(key >> 16);
  Window().Refresh();
  const int32_t cost = GetRule().GetRaceMakeCost(Window().Race, LocalGod());
  const int32_t points = GetRule().GetGod(LocalGod()).ReliPt->value;
  EXPECT_EQ(TextOf(In(Window(), 224)), StrFormat("%d", cost));
  Click(In(Window(), 226));
  ASSERT_EQ(Screen().heroWnd.IdList.size(), 1u);
  const HeroData* hero = GetRule().FindHero(Screen().heroWnd.IdList[0]);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->Name, HeroMakWnd::Name());
  EXPECT_EQ(hero->Race, Window().Race);
  EXPECT_EQ(hero->Gender, Window().Gender);
  EXPECT_EQ(hero->Character, Window().Nature);
  EXPECT_EQ(GetRule().GetGod(LocalGod()).ReliPt->value, points - cost);
  EXPECT_EQ(Top(), &Screen().heroWnd);
}

TEST_F(HeroMakWndTest, AJobChangeOffersOnlyTheJob) {
  const uint32_t key = *GetRule().GetGod(LocalGod()).JobFilter.begin();
  const int32_t race = int32_t(key & 0xFFFF), job = int32_t(key >> 16);
  GetRule().GetGod(LocalGod()).JobFilter.insert(Key(uint32_t(job % 15 + 1), uint32_t(race)));
  const uint32_t id = GetRule().MakeHero(LocalGod(), "ハル", race, job, 0, 1, int32_t(GetRule().characterNatures[0]));
  Window().Setup(1, id);
  Open(Window());
  for (uint32_t button : {207u, 210u, 216u, 219u, 222u, 225u}) EXPECT_FALSE(Enabled(In(Window(), button))) << button;
  EXPECT_TRUE(Enabled(In(Window(), 213)));
  EXPECT_EQ(TextOf(In(Window(), 224)), StrFormat("%d", Rule::GetJobChangeCost()));
  EXPECT_FALSE(Enabled(In(Window(), 226)));  // the hero's own job
  Window().Job = job % 15 + 1;
  Window().Refresh();
  EXPECT_TRUE(Enabled(In(Window(), 226)));
  const int32_t points = GetRule().GetGod(LocalGod()).ReliPt->value;
  Click(In(Window(), 226));
  EXPECT_EQ(GetRule().FindHero(id)->Job, job % 15 + 1);
  EXPECT_EQ(GetRule().GetGod(LocalGod()).ReliPt->value, points - Rule::GetJobChangeCost());
}

TEST_F(HeroMakWndTest, OnceTheLocalPlanIsCommittedANetworkGamesWindowDrawsAside) {
  struct Case {
    PlayMode mode;
    bool committed;
    bool draws;
  };
  const Case cases[] = {
      {PlayLocal, false, true}, {PlayLocal, true, true},
      {PlayHost, false, true},  {PlayHost, true, false},  // the turn's resolution draws next, the same on both machines
      {PlayJoin, true, false},
  };
  QuietLink link;
  for (const Case& c : cases) {
    StartGame(c.mode == PlayJoin ? 2 : 1, HeadlessScreen::kScenario, c.mode, c.mode == PlayLocal ? nullptr : &link);
    GetRule().GetGod(LocalGod()).PlanDone = c.committed ? 1 : 0;
    for (bool random : {false, true}) {
      const uint32_t before = ZEVRandom::GetState();
      if (random)
        Window().RandomChoice();
      else
        Window().Setup(0, 0);
      EXPECT_EQ(ZEVRandom::GetState() != before, c.draws) << c.mode << c.committed << random;
      EXPECT_FALSE(HeroMakWnd::Name().empty());  // the window still fills its fields
    }
  }
}
