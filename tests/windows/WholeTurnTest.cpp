// A whole turn planned through the windows alone, as a player would click
// it, against the same operations called on the rules from the same
// generator state with the windows' own draws replayed: the plans are the
// same bytes.
#include "engine/core/ZEVRandom.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/rules/Rule.h"
#include "tests/windows/WindowFixture.h"

namespace {

constexpr const char* kScenario = "SCENARIO\\sce_03.zdb";
constexpr uint32_t kParty = 30000;  // of god 1, in area 7
constexpr int32_t kHome = 7;
constexpr int32_t kHoly = 1;  // two facilities
constexpr int32_t kAreaMiracle = 1, kPartyMiracle = 10 /* moves again */, kHeroMiracle = 18;

class WholeTurnTest : public PlanningWindowTest {
 protected:
  ZEVUI* PopupRow(uint32_t value) { return FindWidget(ZEVUIMng::GetInstance().FindUI(27), 28, value); }
  // Clicks the widget after checking that the rules let it be clicked.
  void Press(const ZEVUI* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(Enabled(widget)) << widget->ID << ":" << widget->UserData;
    Click(widget);
  }
};

}  // namespace

TEST_F(WholeTurnTest, ATurnPlannedThroughTheWindowsIsTheSamePlanAsTheRulesCalledDirectly) {
  StartGame(1, kScenario);  // seeded, the same every time
  Interface& s = Screen();
  const uint32_t key = *GetRule().GetGod(1).JobFilter.begin();
  const int32_t race = int32_t(key & 0xFFFF), job = int32_t(key >> 16);

  // A hero: race, job, quest kind and a typed name.
  s.heroWnd.IdList = OwnHeroes();
  Open(s.heroWnd);
  ASSERT_NO_FATAL_FAILURE(Press(In(s.heroWnd, 193)));
  HeroMakWnd& making = s.heroMakWnd;
  const int32_t gender = making.Gender, nature = making.Nature;
  ASSERT_NO_FATAL_FAILURE(Press(In(making, 210)));
  ASSERT_NO_FATAL_FAILURE(Press(PopupRow(uint32_t(race))));
  ASSERT_NO_FATAL_FAILURE(Press(In(making, 213)));
  ASSERT_NO_FATAL_FAILURE(Press(PopupRow(uint32_t(job))));
  ASSERT_NO_FATAL_FAILURE(Press(In(making, 219)));
  ASSERT_NO_FATAL_FAILURE(Press(PopupRow(1)));
  Click(In(making, 207));
  Type(std::string(20, '\b') + "ユウキ");
  ASSERT_NO_FATAL_FAILURE(Press(In(making, 226)));
  const std::vector<uint32_t> heroes = OwnHeroes();
  ASSERT_EQ(heroes.size(), 4u);
  const uint32_t hero = heroes.back();
  ASSERT_EQ(GetRule().FindHero(hero)->Name, "ユウキ");
  s.CloseAllWindows();

  // A party of the new hero in the home area, from the area's detail.
  s.areaDtlWnd.AreaId = kHome;
  Open(s.areaDtlWnd);
  ASSERT_NO_FATAL_FAILURE(Press(In(s.areaDtlWnd, 177)));
  const std::string partyName = PartyOrgWnd::Name();

  ASSERT_NO_FATAL_FAILURE(Press(In(s.partyOrgWnd, 355, hero)));
  ASSERT_NO_FATAL_FAILURE(Press(In(s.partyOrgWnd, 344)));

  // The scenario's party moves by its move list, is given a miracle that
  // lets it move again, and moves on by a marked chip of the map.
  s.partyWnd.IdList = {kParty};
  Open(s.partyWnd);
  ASSERT_NO_FATAL_FAILURE(Press(In(s.partyWnd, 266, kParty)));
  ASSERT_NO_FATAL_FAILURE(Press(In(s.partyDtlWnd, 298)));
  const int32_t first = GetRule().areas[kHome].Link->front();
  ASSERT_NO_FATAL_FAILURE(Press(PopupRow(uint32_t(first))));
  ASSERT_NO_FATAL_FAILURE(Press(In(s.partyDtlWnd, 301)));
  ASSERT_NO_FATAL_FAILURE(Press(In(s.miracleWnd, 401, kPartyMiracle)));
  s.CloseTopWindow();
  ASSERT_NO_FATAL_FAILURE(Press(In(s.partyDtlWnd, 298)));
  const int32_t second = GetRule().areas[size_t(first)].Link->back();
  ZEVUI* chip = FindWidget(ZEVUIMng::GetInstance().FindUI(Interface::kMapPanel), Interface::kChip, uint32_t(second));
  s.OnUIEvent(chip, kUIEvLClick, 0, 0);
  ASSERT_EQ(GetRule().FindParty(kParty)->Area, second);
  s.CloseAllWindows();

  // A facility of the holy city one place higher.
  WeightedIdList facilities;
  GetRule().ListAreaFacilities(facilities, kHoly, 1);
  ASSERT_GE(facilities.size(), 2u);
  const uint32_t raised = facilities[1].id;
  s.facWnd.IdList = {kHoly};
  Open(s.facWnd);
  ASSERT_NO_FATAL_FAILURE(Press(In(s.facWnd, 370, (raised << 16) ^ uint32_t(kHoly))));
  s.CloseAllWindows();

  // Miracles on an area and on the new hero.
  s.areaDtlWnd.AreaId = kHome;
  Open(s.areaDtlWnd);
  ASSERT_NO_FATAL_FAILURE(Press(In(s.areaDtlWnd, 178)));
  ASSERT_NO_FATAL_FAILURE(Press(In(s.miracleWnd, 401, kAreaMiracle)));
  s.CloseAllWindows();
  s.heroDtlWnd.HeroId = hero;
  Open(s.heroDtlWnd);
  ASSERT_NO_FATAL_FAILURE(Press(In(s.heroDtlWnd, 254)));
  ASSERT_NO_FATAL_FAILURE(Press(In(s.miracleWnd, 401, kHeroMiracle)));
  s.CloseAllWindows();
  const std::string byWindows = PlanDump();

  // The same from the same state, the making window's four draws replayed.
  StartGame(1, kScenario);  // seeded, the same every time
  Rule& rule = GetRule();
  for (int i = 0; i < 4; ++i) ZEVRandom::Next();
  const uint32_t direct = rule.MakeHero(1, "ユウキ", race, job, gender, 1, nature);
  ASSERT_EQ(direct, hero);
  rule.MakeParty(1, kHome, partyName, {direct});
  rule.MoveParty(kParty, first);
  rule.UseMiracleOnParty(1, kPartyMiracle, kParty);
  rule.MoveParty(kParty, second);
  rule.SetFacilityPri(1, kHoly, int32_t(raised), +1);
  rule.UseMiracleOnArea(1, kAreaMiracle, kHome);
  rule.UseMiracleOnHero(1, kHeroMiracle, direct);
  EXPECT_EQ(PlanDump(), byWindows);
}
