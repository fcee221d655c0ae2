// The sort orders and extra column texts of the hero, party and area lists.
#include <algorithm>
#include <functional>

#include "game/screen/ListPopup.h"
#include "game/screen/ListSortKeys.h"
#include "tests/screen/TextTestSupport.h"

namespace {

// Sorts small lists by the value chosen in a popup and reads the order back as a string of names
// or IDs; the same kind of choice also picks the text of the extra column. Choice stands in for
// the popup by setting just its Value. The hero tests sort pointers into a HeroList, and the area
// tests sort records that the rule looks up. Many cases hold equal values, so a sort that does not
// keep the earlier order among equals fails them.
ListPopup Choice(uint32_t value) {
  ListPopup popup;
  popup.Value = value;
  return popup;
}

// Heroes named by letter, in the given order.
struct HeroList {
  std::vector<HeroData> heroes;
  // The pointers lead into the vector, so they hold only until a hero is added; the tests fill the
  // list first.
  std::vector<HeroData*> Pointers() {
    std::vector<HeroData*> list;
    for (HeroData& h : heroes) list.push_back(&h);
    return list;
  }
  // Joins the names, so an order can be compared as one word such as "bdca".
  static std::string Names(const std::vector<HeroData*>& list) {
    std::string names;
    for (const HeroData* h : list) names += h->Name;
    return names;
  }
};

// Every hero made here gets ID 0, so an ID cannot settle a tie; only the order before the sort
// can.
HeroData Named(const char* name) {
  HeroData hero = RuleWorld::Hero(0, 80);
  hero.Name = name;
  return hero;
}

TEST(ListSortKeysTest, HeroKeysSortStablyInTheirDirection) {
  HeroList list;
  const char* names[] = {"a", "b", "c", "d"};
  for (const char* n : names) list.heroes.push_back(Named(n));
  // Field values of a, b, c, d for each key; the expected order.
  const struct {
    // Small values choose a field; 0x10000 plus a number chooses a skill, so 0x10003 sorts by
    // Skill[3].
    uint32_t key;
    std::function<void(HeroData&, int32_t)> set;
    int32_t values[4];
    const char* order;
  } cases[] = {
      {0, [](HeroData& h, int32_t v) { h.Job = v; }, {2, -1, 1, 2}, "cadb"},  // unsigned: -1 last
      {1, [](HeroData& h, int32_t v) { h.Race = v; }, {3, 1, 2, 1}, "bdca"},
      {2, [](HeroData& h, int32_t v) { h.Level = v; }, {1, 5, 5, -2}, "bcad"},
      {3, [](HeroData& h, int32_t v) { h.Charisma = v; }, {10, 40, 20, 30}, "bdca"},
      // Free heroes first, IDs unsigned.
      {4, [](HeroData& h, int32_t v) { h.PartyId = uint32_t(v); }, {40000, 0, int32_t(0xF0000000), 30000}, "bdac"},
      {0x10003, [](HeroData& h, int32_t v) { h.Skill[3] = v; }, {5, 50, 0, 50}, "bdac"},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < 4; ++i) c.set(list.heroes[i], c.values[i]);
    // Each case starts again from a, b, c, d. In the skill case b and d both have 50 and keep that
    // order, then come a with 5 and c with 0.
    std::vector<HeroData*> heroes = list.Pointers();
    SortHeroList(Choice(c.key), heroes);
    EXPECT_EQ(HeroList::Names(heroes), c.order) << c.key;
  }
  for (uint32_t key = 5; key <= 12; ++key) {
    // Keys 5 to 9 are bonus kinds 0 to 4, so key 7 is kind 2; keys 10 to 12 do not follow that
    // count and are named one by one.
    const BonusKind kind = BonusKind(key == 10 ? BonusRob : key == 11 ? BonusMorale : key == 12 ? BonusHeal : key - 5);
    for (size_t i = 0; i < 4; ++i) list.heroes[i].Bonus[kind] = int32_t(i % 2) * 10;  // a 0, b 10, c 0, d 10
    std::vector<HeroData*> heroes = list.Pointers();
    SortHeroList(Choice(key), heroes);
    EXPECT_EQ(HeroList::Names(heroes), "bdac") << key;
    // Clears the bonus again; otherwise the kinds already tested would hold the same values, and a
    // key reading the wrong kind would still pass.
    for (HeroData& h : list.heroes) h.Bonus = {};
  }
}

TEST(ListSortKeysTest, ASortAfterAnotherKeepsTheFirstOrderAmongEquals) {
  HeroList list;
  // By race the order is b, c, a, d. By level, highest first, b and d come before c and a, and
  // each pair keeps its order from the race sort, which gives "bdca".
  const std::pair<int32_t, int32_t> raceLevel[] = {{2, 1}, {1, 2}, {1, 1}, {2, 2}};
  for (const auto& [race, level] : raceLevel) {
    list.heroes.push_back(Named(std::string(1, char('a' + list.heroes.size())).c_str()));
    list.heroes.back().Race = race;
    list.heroes.back().Level = level;
  }
  std::vector<HeroData*> heroes = list.Pointers();
  SortHeroList(Choice(1), heroes);
  SortHeroList(Choice(2), heroes);
  EXPECT_EQ(HeroList::Names(heroes), "bdca");
  SortHeroList(Choice(2), heroes);
  EXPECT_EQ(HeroList::Names(heroes), "bdca") << "sorting twice changes nothing";
  // Values past the plain keys, skill numbers 0 and 16 and a value above the skill range choose no
  // sort, so the list stays as it was.
  for (uint32_t none : {13u, 0xFFFFu, 0x10000u, 0x10010u, 0x20001u}) {
    SortHeroList(Choice(none), heroes);
    EXPECT_EQ(HeroList::Names(heroes), "bdca") << none;
  }
}

// Gives single areas values that set them apart, so a key moves those areas and the others stay in
// the order 1, 2, 3. Scale 100, for example, puts area 1 last under key 5, and Secure 90 puts area
// 2 first under key 6. Sorted starts from the same three IDs on each call, so no case depends on
// the one before.
class AreaKeysTest : public TextTest {
 protected:
  void SetUp() override {
    world.Set("AREA", 2, "Name", "\"AREA\"");
    world.Set("AREA", 2, "Race", 2);
    world.Set("AREA", 3, "Ground", 0);
    world.SetArea(1, "Item", 2);
    world.SetArea(2, "Item", 1);
    world.SetArea(1, "Scale", 100);
    world.SetArea(2, "Secure", 90);
    world.SetArea(3, "MonsterID", 1);
    Make();
  }
  std::string Sorted(uint32_t key, int32_t god) {
    std::vector<AreaRec*> areas;
    rule->AreasFromIds(areas, {1, 2, 3});
    SortAreaList(Choice(key), areas, god);
    std::string ids;
    for (const AreaRec* a : areas) ids += std::to_string(a->ID->value);
    return ids;
  }
};

TEST_F(AreaKeysTest, AreaKeysSortTowardTheirSide) {
  const struct {
    uint32_t key;
    int32_t god;
    const char* order;
  } cases[] = {
      // "AREA" is the start of "AREA3"; 光 is a code page 932 byte above 0x80.
      {0, 1, "231"}, {1, 1, "123"},                                // alignment toward god 1's side: 60, 0, -60
      {1, 2, "321"}, {2, 1, "132"}, {3, 1, "312"}, {4, 1, "123"},  // treasures descending, none last
      {5, 1, "231"}, {6, 1, "213"}, {7, 1, "312"}, {8, 1, "123"},  // no key
  };
  for (const auto& c : cases) EXPECT_EQ(Sorted(c.key, c.god), c.order) << c.key << " " << c.god;
}

TEST_F(AreaKeysTest, ColumnTexts) {
  world.AddHero(RuleWorld::Hero(10000, 80));
  HeroData& hero = *rule->heroes.emplace_back(std::make_unique<HeroData>(RuleWorld::Hero(10009, 80)));
  // Gender and quest choose texts by their number: 1 gives T26 and T38, where 0 gives T25 and T37.
  hero.Gender = 1;
  hero.Quest = 1;
  // Eight different values show which bonuses a column takes: the first three, the next three,
  // then the last two.
  hero.Bonus = {1, 2, 3, 4, 5, 6, 7, 8};
  PartyData party = RuleWorld::Party(30000, 80, 2, {});
  party.Tie = 40;
  // Other numbers than the hero's, so a mix-up of the two would show.
  party.Bonus = {11, 12, 13, 14, 15, 16, 17, 18};
  const struct {
    std::function<void(std::string&)> build;
    const char* expected;
  } cases[] = {
      {[&](std::string& out) { HeroSubListText(*rule, Choice(0), out, hero); }, "RACE1／JOB1"},
      {[&](std::string& out) { HeroSubListText(*rule, Choice(1), out, hero); }, "20／T26／T38／50"},
      {[&](std::string& out) { HeroSubListText(*rule, Choice(2), out, hero); }, "1／2／3"},
      {[&](std::string& out) { HeroSubListText(*rule, Choice(3), out, hero); }, "4／5／6"},
      {[&](std::string& out) { HeroSubListText(*rule, Choice(4), out, hero); }, "7／8"},
      {[&](std::string& out) { HeroSubListText(*rule, Choice(5), out, hero); }, "T45"},
      {[&](std::string& out) { HeroSubListText(*rule, Choice(6), out, hero); }, "before"},
      {[&](std::string& out) { PartySubListText(*rule, Choice(0), out, party); }, "AREA／40"},
      {[&](std::string& out) { PartySubListText(*rule, Choice(1), out, party); }, "11／12／13"},
      {[&](std::string& out) { PartySubListText(*rule, Choice(2), out, party); }, "14／15／16"},
      {[&](std::string& out) { PartySubListText(*rule, Choice(3), out, party); }, "17／18"},
      {[&](std::string& out) { PartySubListText(*rule, Choice(4), out, party); }, "before"},
      {[&](std::string& out) { AreaSubListText(*rule, Choice(0), out, 3); }, "RACE1／GROUND0"},
      {[&](std::string& out) { AreaSubListText(*rule, Choice(1), out, 1); }, "ITEM2"},
      {[&](std::string& out) { AreaSubListText(*rule, Choice(1), out, 3); }, "T43"},
      {[&](std::string& out) { AreaSubListText(*rule, Choice(2), out, 1); }, "100／50"},
      {[&](std::string& out) { AreaSubListText(*rule, Choice(3), out, 3); }, "MONSTER1"},
      {[&](std::string& out) { AreaSubListText(*rule, Choice(3), out, 1); }, "T43"},
      {[&](std::string& out) { AreaSubListText(*rule, Choice(4), out, 1); }, "before"},
      {[&](std::string& out) { AreaSubListText(*rule, Choice(0), out, 48); }, "before"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Set anew for each case: a choice without a column, or area 48, must leave this text, while a
    // missing item or monster replaces it with T43.
    std::string out = "before";
    cases[i].build(out);
    EXPECT_EQ(out, cases[i].expected) << i;
  }
}

}  // namespace
