// The party list and the party detail: grouping by area with the action
// order buttons, what a row click opens with Ctrl or Alt (or Shift), the
// two pages, moving by the move list and by a marked map chip, the
// computer-move check and disbanding after the question.
#include <algorithm>

#include "engine/ui/ZEVUICheck.h"
#include "engine/ui/ZEVUILabel.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/rules/Rule.h"
#include "tests/windows/WindowFixture.h"

namespace {

// The party IDs and areas below, and the links of area 7 that the move test follows, belong to
// this scenario. Another scenario means checking all of them again.
constexpr const char* kPartyScenario = "SCENARIO\\sce_03.zdb";
constexpr uint32_t kLightParty = 30000;  // of god 1, in area 7
constexpr uint32_t kDarkParty = 40000;   // of god 2, in area 41

// The tests set the party windows' fields, open them, click widgets by number and read the party
// records back. The local god is god 1, so kLightParty stands for the own side and kDarkParty for
// the rival's in each test.
class PartyWindowTest : public PlanningWindowTest {
 protected:
  void SetUp() override {
    PlanningWindowTest::SetUp();
    // Runs after the base set-up, so this scenario is the one in force during the test.
    StartGame(1, kPartyScenario);
  }
  // Only for an ID the rules know, as the pointer is not checked. A disbanded party is still
  // found, with no members and area 0.
  PartyData& Party(uint32_t id) { return *GetRule().FindParty(id); }
  // A party of one new hero of the local god in the area, with that order.
  uint32_t NewParty(int32_t area, int32_t order) {
    const uint32_t key = *GetRule().GetGod(LocalGod()).JobFilter.begin();
    const uint32_t hero = GetRule().MakeHero(LocalGod(), "リク", int32_t(key & 0xFFFF), int32_t(key >> 16), 0, 0,
                                             int32_t(GetRule().characterNatures.front()));
    // Overwrites the god's party points, so that making the party does not hang on what the
    // scenario left. A test that compares points must read them after this call.
    GetRule().GetGod(LocalGod()).PartyPt->value = 100;
    const uint32_t id = GetRule().MakeParty(LocalGod(), area, "リク隊", {hero});
    // Set after the party is made, replacing the order it was given.
    Party(id).Order = order;
    return id;
  }
  PartyDtlWnd& Detail() { return Screen().partyDtlWnd; }
  // The move list uses the shared choice list window, whose rows carry the area number as
  // UserData. It works only while the list is open.
  ZEVUI* MovePopupRow(uint32_t area) { return FindWidget(ZEVUIMng::GetInstance().FindUI(27), 28, area); }
};

}  // namespace

TEST_F(PartyWindowTest, PartiesAreGroupedByAreaWithTheirOrderButtons) {
  Party(kLightParty).Order = 4;
  const uint32_t second = NewParty(7, 2);
  const uint32_t elsewhere = NewParty(2, 0);
  PartyWnd& parties = Screen().partyWnd;
  // Deliberately in neither area nor action order, so the grouping must come from the window.
  parties.IdList = {second, elsewhere, kLightParty};
  Open(parties);
  EXPECT_EQ(static_cast<ZEVUILabel*>(In(parties, 261))->TextNo, 82u);
  std::vector<uint32_t> headers;
  for (ZEVUI* h : FindWidgets(parties.FindOpenUI(), 270)) headers.push_back(h->UserData);
  EXPECT_EQ(headers, (std::vector<uint32_t>{2, 7}));
  std::vector<uint32_t> rows;
  for (ZEVUI* r : FindWidgets(parties.FindOpenUI(), 266)) rows.push_back(r->UserData);
  // Areas ascend, and within an area the higher Order comes first: in area 7 kLightParty with 4
  // stands above the new party with 2.
  EXPECT_EQ(rows, (std::vector<uint32_t>{elsewhere, kLightParty, second}));
  struct Buttons {
    uint32_t party;
    bool up, down;
  };
  // A party can move only past another in its own area. The one alone in area 2 has neither
  // button, the first of area 7 only down, the last only up.
  for (const Buttons& b :
       {Buttons{elsewhere, false, false}, Buttons{kLightParty, false, true}, Buttons{second, true, false}}) {
    EXPECT_EQ(Enabled(In(parties, 264, b.party)), b.up) << b.party;
    EXPECT_EQ(Enabled(In(parties, 265, b.party)), b.down) << b.party;
  }
  Click(In(parties, 265, kLightParty));
  rows.clear();
  for (ZEVUI* r : FindWidgets(parties.FindOpenUI(), 266)) rows.push_back(r->UserData);
  EXPECT_EQ(rows, (std::vector<uint32_t>{elsewhere, second, kLightParty}));
  // Unlike the hero list, which is rewritten in the shown order, this list keeps the order it was
  // given; the click changes only the order of the rows.
  EXPECT_EQ(parties.IdList, (std::vector<uint32_t>{second, elsewhere, kLightParty}));  // never reordered

  // The rival's parties: no order to change.
  parties.IdList = {kDarkParty};
  parties.Rival = 1;
  parties.Refresh();
  EXPECT_EQ(static_cast<ZEVUILabel*>(In(parties, 261))->TextNo, 83u);
  EXPECT_FALSE(Enabled(In(parties, 264, kDarkParty)));
  EXPECT_FALSE(Enabled(In(parties, 265, kDarkParty)));
}

TEST_F(PartyWindowTest, APartyRowOpensTheDetailAndWithAKeyTheMoveListOrTheMiracles) {
  struct Case {
    uint32_t party;
    bool ctrl, alt, shift;
    int32_t moved;
    // Given as a window number: 43 is the party detail, 61 the miracle window. The move list is a
    // popup of the detail, so with Ctrl the top stays 43 and only moveList tells the cases apart.
    uint32_t top;   // the window on top
    bool moveList;  // the move list open on the detail
  };
  const Case cases[] = {
      {kLightParty, false, false, false, 0, 43, false}, {kLightParty, true, false, false, 0, 43, true},
      {kLightParty, true, false, false, 1, 43, false},  // moved already
      {kLightParty, false, true, false, 0, 61, false},  {kLightParty, false, false, true, 0, 61, false},
      {kDarkParty, false, true, false, 0, 43, false},  // not the own side's
  };
  for (const Case& c : cases) {
    // Starts each case with no window open, so a popup or window from the case before cannot pass
    // for this one's result.
    Screen().CloseAllWindows();
    // Set in every case, because the third marks the party as moved and the following ones need it
    // unmoved.
    Party(c.party).Moved = c.moved;
    PartyWnd& parties = Screen().partyWnd;
    parties.IdList = {kLightParty, kDarkParty};
    Open(parties);
    ClickHolding(In(parties, 266, c.party), c.ctrl, c.alt, c.shift);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->ModelNo(), c.top) << c.party << c.ctrl << c.alt << c.shift << c.moved;
    EXPECT_EQ(Detail().Popup == &Detail().MovePopup, c.moveList) << c.party << c.ctrl << c.moved;
    // The detail is given the party and the list in all cases, even where the miracle window ends
    // up on top. The selected area follows the party too: 7 for kLightParty, 41 for kDarkParty.
    EXPECT_EQ(Detail().PartyId, c.party);
    EXPECT_EQ(Detail().BrowseList, parties.IdList);
    EXPECT_EQ(Screen().SelectedArea, uint32_t(Party(c.party).Area));
  }
}

TEST_F(PartyWindowTest, TheDetailShowsOnePageAtATimeAndTheComputerMoveCheck) {
  Detail().PartyId = kLightParty;
  Detail().Page = 0;
  Open(Detail());
  const auto shown = [this](uint32_t id) { return In(Detail(), id)->Has(kUIVisible | kUIHitTest); };
  // Numbers 286 to 291 belong to page 0 and 292 to 296 to page 1; the two groups swap when the
  // page button is clicked.
  for (uint32_t id : {286u, 287u, 288u, 289u, 290u, 291u}) EXPECT_TRUE(shown(id)) << id;
  for (uint32_t id : {292u, 293u, 294u, 295u, 296u}) EXPECT_FALSE(shown(id)) << id;
  EXPECT_EQ(FindWidgets(Detail().FindOpenUI(), 304).size(), Party(kLightParty).Member.size());
  // Every row of both tables, so page 1 has rows to leave out.
  PartyData& party = Party(kLightParty);
  // An appellation the party already had is now in the list twice. The expected list keeps such
  // repeats, so the page must show them as well.
  for (uint32_t id = 0; id < GetRule().appellations.size(); ++id) party.AppellationIds.push_back(id);
  for (uint32_t id = 0; id < GetRule().natures.size(); ++id) party.NatureSet.insert(id);
  Click(In(Detail(), 278));
  Frame();
  for (uint32_t id : {286u, 287u, 288u, 289u, 290u, 291u}) EXPECT_FALSE(shown(id)) << id;
  for (uint32_t id : {292u, 293u, 294u, 295u, 296u}) EXPECT_TRUE(shown(id)) << id;
  EXPECT_TRUE(FindWidgets(Detail().FindOpenUI(), 304).empty());
  const auto shownIds = [this](uint32_t nameId) {
    std::vector<uint32_t> ids;
    for (ZEVUI* name : FindWidgets(Detail().FindOpenUI(), nameId)) ids.push_back(name->UserData);
    return ids;
  };
  // Works for both the list of appellations and the set of natures, keeping the order of the IDs.
  // An ID beyond the table is dropped before the table is read.
  const auto inPlay = [](const auto& table, const auto& ids) {
    std::vector<uint32_t> kept;
    for (uint32_t id : ids)
      if (id < table.size() && table[id].InPlay()) kept.push_back(id);
    return kept;
  };
  const std::vector<uint32_t> appellations = inPlay(GetRule().appellations, party.AppellationIds);
  const std::vector<uint32_t> natures = inPlay(GetRule().natures, party.NatureSet);
  // At least one entry of each kind must have been left out, or the comparisons below would hold
  // even without any filtering.
  ASSERT_LT(appellations.size(), party.AppellationIds.size());
  ASSERT_LT(natures.size(), party.NatureSet.size());
  EXPECT_EQ(shownIds(308), appellations);
  EXPECT_EQ(shownIds(309), natures);

  auto* check = dynamic_cast<ZEVUICheck*>(In(Detail(), 296));
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(Enabled(check));
  // The check toggles: the first click sets Option to 1, the second returns it to 0. The same
  // widget pointer is used throughout, so a click must not replace the widget.
  Click(check);
  EXPECT_EQ(Party(kLightParty).Option, 1u);
  EXPECT_EQ(check->Checked, 1u);
  Click(check);
  EXPECT_EQ(Party(kLightParty).Option, 0u);

  // The rival's party is shown on the same open page, so check 296 is still the one on view but
  // can no longer be used, and neither can the four action buttons.
  Detail().PartyId = kDarkParty;
  Detail().Refresh();
  EXPECT_FALSE(Enabled(In(Detail(), 296)));
  for (uint32_t button : {298u, 299u, 300u, 301u}) EXPECT_FALSE(Enabled(In(Detail(), button))) << button;
}

TEST_F(PartyWindowTest, APartyMovesByItsMoveListOrByAMarkedChip) {
  Detail().PartyId = kLightParty;
  Open(Detail());
  Click(In(Detail(), 298));
  ASSERT_EQ(Detail().Popup, &Detail().MovePopup);
  const std::vector<int32_t> links(GetRule().areas[7].Link->begin(), GetRule().areas[7].Link->end());
  ASSERT_GE(links.size(), 2u);
  // While the list is open, 1 marks an area linked to the party's and 2 any other. Index 0 is not
  // checked, as the loop starts at area 1.
  for (size_t a = 1; a < Screen().AreaFlags.size(); ++a) {
    const bool candidate = std::count(links.begin(), links.end(), int32_t(a)) != 0;
    EXPECT_EQ(Screen().AreaFlags[a], candidate ? 1u : 2u) << a;
  }
  // Throws away the sounds made so far, so that the check below sees only the sound of the move.
  TakeSounds();
  Click(MovePopupRow(uint32_t(links[0])));
  EXPECT_EQ(Party(kLightParty).Area, links[0]);
  EXPECT_EQ(Party(kLightParty).Moved, 1);
  EXPECT_EQ(Detail().Popup, nullptr);
  EXPECT_EQ(TakeSounds(), std::vector<uint32_t>{3});
  // A finished move must wipe the marks of all these areas, both the 1s and the 2s.
  for (size_t a = 1; a < Screen().AreaFlags.size(); ++a) EXPECT_EQ(Screen().AreaFlags[a], 0u) << a;
  EXPECT_FALSE(Enabled(In(Detail(), 298)));

  // Once more, by the chips on the map: a marked one moves, another not.
  Party(kLightParty).Moved = 0;
  Detail().OpenMoveList(232, 480);
  // The party now stands in links[0], so the areas it can reach are that area's links and no
  // longer those of area 7.
  const std::vector<int32_t> next(GetRule().areas[size_t(links[0])].Link->begin(),
                                  GetRule().areas[size_t(links[0])].Link->end());
  ZEVUI* map = ZEVUIMng::GetInstance().FindUI(Interface::kMapPanel);
  // Finds the lowest area number that is not linked: with links 1, 2 and 5 it would stop at 3.
  int32_t unmarked = 1;
  while (std::count(next.begin(), next.end(), unmarked)) ++unmarked;
  ZEVUI* far = FindWidget(map, Interface::kChip, uint32_t(unmarked));
  // The chips lie on the map panel, outside the detail, so the event is handed to the detail
  // directly. It returns 0 for a chip it does not take and 1 for one that moves the party.
  EXPECT_EQ(Detail().OnUIEvent(far, kUIEvLClick, 0, 0), 0);
  EXPECT_EQ(Party(kLightParty).Area, links[0]);
  ZEVUI* near = FindWidget(map, Interface::kChip, uint32_t(next[0]));
  EXPECT_EQ(Detail().OnUIEvent(near, kUIEvLClick, 0, 0), 1);
  EXPECT_EQ(Party(kLightParty).Area, next[0]);
  // One sound for both clicks: the chip that was not taken made none.
  EXPECT_EQ(TakeSounds(), std::vector<uint32_t>{3});

  // Closing the window clears any marks left.
  Screen().AreaFlags[5] = 3;
  // The move had already cleared the marks, so the 3 put in by hand can only be reset by the
  // closing itself.
  Screen().CloseTopWindow();
  EXPECT_EQ(Screen().AreaFlags[5], 0u);
}

TEST_F(PartyWindowTest, DisbandingAfterTheQuestionTakesThePartyOffTheList) {
  // A copy, because disbanding empties the party's own member list and the heroes are still needed
  // for the last check.
  const std::vector<uint32_t> members = Party(kLightParty).Member;
  Screen().partyWnd.IdList = {kLightParty};
  // The list goes underneath the detail, so that it is the window on top when the disbanding
  // closes the detail.
  Open(Screen().partyWnd);
  Detail().PartyId = kLightParty;
  Open(Detail());
  Click(In(Detail(), 300));
  Click(FindWidget(ZEVUIMng::GetInstance().FindUI(29), 138));
  EXPECT_TRUE(Party(kLightParty).Member.empty());
  EXPECT_EQ(Party(kLightParty).Area, 0);
  EXPECT_TRUE(Screen().partyWnd.IdList.empty());
  EXPECT_EQ(Top(), &Screen().partyWnd);
  // A PartyId of 0 means no party, so the members are free again.
  for (uint32_t hero : members) EXPECT_EQ(GetRule().FindHero(hero)->PartyId, 0u);
}
