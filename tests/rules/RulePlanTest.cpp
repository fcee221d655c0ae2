// The plan tree a god's plan travels in, its merge, and the heroes and
// parties written back into the scenario for a save.
#include "engine/core/StrFormat.h"
#include "engine/db/ZEVDBMng.h"
#include "game/rules/RecordBind.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/rules/RuleTestSupport.h"

namespace {

using Result = std::pair<int32_t, std::string>;

// The fixture gives side 1 two heroes and a party in area 1, and side 2 one hero and a party in
// area 3. A plan goes from the rule into the record tree "send" through WritePlan, may pass
// through a text file, and comes back through MergePlan, which replaces that side's data. Both the
// tree and the scenario live in the shared ZEVDBMng, so a test has to mind what an earlier step
// left there.
class RulePlanTest : public RuleTest {
 protected:
  void SetUp() override {
    // The records have to be in world before MakeRule, so the tests below change the rule or the
    // plan tree instead.
    world.AddHero(RuleWorld::Hero(10000, 80));
    world.AddHero(RuleWorld::Hero(10001, 80));
    world.AddHero(RuleWorld::Hero(20000, -80));
    world.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
    world.AddParty(RuleWorld::Party(40000, -80, 3, {20000}));
    rule = world.MakeRule();
  }

  // The plan as the peer's file brings it: dumped as text and parsed back.
  void Send() {
    ZEVDBMng& db = ZEVDBMng::GetInstance();
    db.DumpText("send.zdb", "send");
    // The tree has to go before the parse, or the merge could read the records still in memory and
    // the text format would not be tested.
    db.DeleteRecord("send", false);
    db.ParseFile("send.zdb", "");
  }

  // Gives the IDs in stored order, unsorted, so that comparisons also check the order of the list.
  std::vector<uint32_t> HeroIds() const {
    std::vector<uint32_t> ids;
    for (const auto& h : rule->heroes) ids.push_back(h->ID);
    return ids;
  }

  std::unique_ptr<Rule> rule;
};

TEST_F(RulePlanTest, APlanReplacesItsSideOnly) {
  // These four values go into the plan; they are overwritten below, so the merge can only get them
  // back from the file.
  rule->FindHero(10001)->Exp = 77;
  rule->gods[1].ReliPt->value = 123;
  Rule::GetFacilityPri(1, 2, 3) = 9;
  Rule::GetMiraclePlan(1, 2, 1) = 1;
  rule->WritePlan(1);
  Send();

  // Meanwhile this machine's copy of side 1 differs.
  rule->RemoveHero(10001);
  // A hero with ID 0 that the plan doesn't contain: the merge has to drop it.
  rule->AddHero(0, std::make_unique<HeroData>(RuleWorld::Hero(0, 80)));
  rule->gods[1].ReliPt->value = 5;
  Rule::GetFacilityPri(1, 2, 3) = 0;
  Rule::GetMiraclePlan(1, 2, 1) = 0;
  // Set after the plan of side 1 was written, so it would be lost if the merge replaced the
  // miracle plans of both sides.
  Rule::GetMiraclePlan(2, 2, 1) = 1;
  // Puts the list out of order; after the merge it must be sorted by ID again.
  std::swap(rule->heroes[0], rule->heroes[2]);

  rule->MergePlan(1);
  EXPECT_EQ(HeroIds(), (std::vector<uint32_t>{10000, 10001, 20000}));
  EXPECT_EQ(rule->FindHero(10001)->Exp, 77);
  // PartyId and the area's party list are derived values, so these checks show that the merge ends
  // with a recalculation.
  EXPECT_EQ(rule->FindHero(10000)->PartyId, 30000u);
  EXPECT_EQ(rule->gods[1].ReliPt->value, 123);
  EXPECT_EQ(Rule::GetFacilityPri(1, 2, 3), 9);
  EXPECT_EQ(Rule::GetMiraclePlan(1, 2, 1), 1);
  EXPECT_EQ(Rule::GetMiraclePlan(2, 2, 1), 1);  // the other side's plan stays
  EXPECT_EQ(rule->areas[1].PartyIds, std::vector<uint32_t>{30000});
  ZEVDBMng::GetInstance().DeleteRecord("send", false);  // nothing is left attached
}

TEST_F(RulePlanTest, EntriesAreReadUpToTheFirstGapSkippingIdZero) {
  Rule::GetFacilityPri(2, 1, 1) = 4;
  rule->WritePlan(2);
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // Removes the heroes WritePlan stored, so that the numbering below, with its gap at 02, is all
  // there is.
  db.DeleteRecord("send.SEND_HERO", false);
  // An entry with ID 0 is skipped but doesn't end the reading; Hero_01 is still taken.
  HeroBind::Save("send.SEND_HERO.Hero_00", RuleWorld::Hero(0, -80));
  HeroBind::Save("send.SEND_HERO.Hero_01", RuleWorld::Hero(20005, -80));
  // Never reached: the missing Hero_02 ends the list, so 20007 must not appear.
  HeroBind::Save("send.SEND_HERO.Hero_03", RuleWorld::Hero(20007, -80));
  // A plan without this directory is accepted and means that the side has no parties, so 40000
  // disappears. A missing SEND_MIRACLE, by contrast, makes the merge refuse the plan.
  db.DeleteRecord("send.SEND_PARTY", false);
  Send();
  Rule::GetFacilityPri(2, 1, 1) = 0;
  rule->MergePlan(2);
  EXPECT_EQ(HeroIds(), (std::vector<uint32_t>{10000, 10001, 20005}));
  EXPECT_EQ(rule->FindParty(40000), nullptr);
  EXPECT_EQ(Rule::GetFacilityPri(2, 1, 1), 4);
  // Side 1's priority at the same area and kind is untouched by side 2's plan.
  EXPECT_EQ(Rule::GetFacilityPri(1, 1, 1), 0);
}

// A save of the whole state: what a refused plan must leave as it was.
std::string SaveText(Rule& rule) {
  // The rule keeps heroes and parties in its own objects. Without writing them back first, the
  // dump would show the old records and miss a change made by the merge.
  rule.WriteScenarioHeroesAndParties();
  return ZEVDBMng::GetInstance().DumpTextString("userdb.SCENARIO");
}

// Puts a hero at place i of the plan, either over the one there or as a further entry. The number
// needs two digits to match the names the merge looks for.
void ReplacePlanHero(int i, const HeroData& hero) {
  const std::string name = StrFormat("send.SEND_HERO.Hero_%02d", i);
  // The old record is removed first so that the saved one doesn't meet it under the same name.
  if (ZEVDBMng::GetInstance().FindRecord(name, 0, false)) ZEVDBMng::GetInstance().DeleteRecord(name, false);
  HeroBind::Save(name, hero);
}

void ReplacePlanParty(int i, const PartyData& party) {
  const std::string name = StrFormat("send.SEND_PARTY.Party_%02d", i);
  if (ZEVDBMng::GetInstance().FindRecord(name, 0, false)) ZEVDBMng::GetInstance().DeleteRecord(name, false);
  PartyBind::Save(name, party);
}

// Starts from the valid hero 10000, so what the edit changes is the only thing wrong with it.
HeroData PlanHero(std::function<void(HeroData&)> edit) {
  HeroData hero = RuleWorld::Hero(10000, 80);
  edit(hero);
  return hero;
}

// Builds party 30000 of side 1 in area 1, so a case varies only its members and treasures.
PartyData PlanParty(std::vector<uint32_t> members, std::vector<uint32_t> items = {}) {
  PartyData party = RuleWorld::Party(30000, 80, 1, std::move(members));
  party.Item = std::move(items);
  return party;
}

// The plan below is hero 10000 and its party 30000; each case breaks one
// thing, and the merge must refuse the whole plan and change nothing.
TEST_F(RulePlanTest, ABrokenPlanChangesNothing) {
  // 10002 is a free ID of side 1, so the short array is the only reason to refuse this hero.
  HeroData shortSkills = RuleWorld::Hero(10002, 80);
  shortSkills.Skill.resize(2);
  // The edit runs on a freshly written plan. The expected message names the record and the value,
  // so a case passes only if the intended check refused the plan.
  struct Case {
    std::function<void()> edit;
    Result expected;
  } cases[] = {
      {[] { ReplacePlanHero(1, RuleWorld::Hero(10001, -80)); },
       {kExcMalformed, "不正なデータ値(rname=send.SEND_HERO.Hero_01.Align, value=-80)"}},
      {[] { ReplacePlanHero(1, RuleWorld::Hero(9999, 80)); },
       {kExcMalformed, "不正なデータ値(rname=send.SEND_HERO.Hero_01.ID, value=9999)"}},
      {[] { ReplacePlanHero(1, RuleWorld::Hero(10000, 80)); },
       {kExcMalformed, "不正なデータ値(rname=send.SEND_HERO.Hero_01.ID, value=10000)"}},
      {[&] { ReplacePlanHero(1, shortSkills); },
       {kExcMalformed, "配列の要素数が不正(rname=send.SEND_HERO.Hero_01.Skill, size=2, need=16)"}},
      {[] { ReplacePlanHero(0, PlanHero([](HeroData& h) { h.HP = 0; })); },
       {kExcMalformed, "倒れた冒険者がパーティにいる(rname=send.SEND_PARTY.Party_00.Member, value=10000)"}},
      {[] { ReplacePlanHero(0, PlanHero([](HeroData& h) { h.HP = 11; })); },
       {kExcMalformed, "不正なデータ値(rname=send.SEND_HERO.Hero_00.HP, value=11)"}},
      {[] { ReplacePlanHero(0, PlanHero([](HeroData& h) { h.Align = 500; })); },
       {kExcMalformed, "不正なデータ値(rname=send.SEND_HERO.Hero_00.Align, value=500)"}},
      {[] { ReplacePlanHero(0, PlanHero([](HeroData& h) { h.Skill[3] = 101; })); },
       {kExcMalformed, "不正なデータ値(rname=send.SEND_HERO.Hero_00.Skill, value=101)"}},
      {[] {
         ReplacePlanParty(0, PlanParty({10000, 10000}));
       },
       {kExcMalformed, "パーティメンバーの重複(rname=send.SEND_PARTY.Party_00.Member, value=10000)"}},
      {[] { ReplacePlanParty(1, RuleWorld::Party(40000, 80, 2, {})); },
       {kExcMalformed, "不正なデータ値(rname=send.SEND_PARTY.Party_01.ID, value=40000)"}},
      {[] { ReplacePlanParty(1, RuleWorld::Party(34097, 80, 2, {})); },
       {kExcMalformed, "不正なデータ値(rname=send.SEND_PARTY.Party_01.ID, value=34097)"}},
      {[] { ReplacePlanParty(1, RuleWorld::Party(30001, 80, 2, {10000})); },
       {kExcMalformed, "冒険者が二つのパーティにいる(rname=send.SEND_PARTY.Party_01.Member, value=10000)"}},
      {[] {
         ReplacePlanParty(0, PlanParty({0, 10000}));
       },
       {kExcMalformed, "パーティメンバーが存在しない(rname=send.SEND_PARTY.Party_00.Member, value=0)"}},
      {[] { ReplacePlanParty(0, PlanParty({10001})); },  // this machine's hero, not in the plan
       {kExcMalformed, "パーティメンバーが存在しない(rname=send.SEND_PARTY.Party_00.Member, value=10001)"}},
      {[] { ReplacePlanParty(0, PlanParty({20000})); },
       {kExcMalformed, "パーティメンバーの陣営が違う(rname=send.SEND_PARTY.Party_00.Member, value=20000)"}},
      {[] {
         // 15 is itself a valid treasure, as the next case shows by refusing only 16 as a value;
         // here the repetition is what counts.
         ReplacePlanParty(0, PlanParty({10000}, {15, 15}));
       },
       {kExcMalformed, "神器の重複(rname=send.SEND_PARTY.Party_00.Item, value=15)"}},
      {[] { ReplacePlanParty(0, PlanParty({10000}, {16})); },
       {kExcMalformed, "不正なデータ値(rname=send.SEND_PARTY.Party_00.Item, value=16)"}},
      {[] { ZEVDBMng::GetInstance().FindRecordAs<ZEVDBRecordNumber>("send.SEND_GOD.God_00.Level")->value = 101; },
       {kExcMalformed, "不正なデータ値(rname=send.SEND_GOD.God_00.Level, value=101)"}},
      {[] { ZEVDBMng::GetInstance().DeleteRecord("send.SEND_MIRACLE", false); },
       {kExcInvalidRecord, "指定したデータレコード名が未登録(rname=send.SEND_MIRACLE)"}},
      {[] {
         ZEVDBMng::GetInstance().DeleteRecord("send.SEND_FACILITY_PRI", false);
         ZEVDBMng::GetInstance().NewRecord<ZEVDBRecordNumberArray>("send.SEND_FACILITY_PRI", 0u,
                                                                   std::vector<int32_t>(5, 0));
       },
       {kExcMalformed, "配列の要素数が不正(rname=send.SEND_FACILITY_PRI, size=5, need=768)"}},
  };
  // Taken once before the loop, so a change left behind by one case would also show in those after
  // it.
  const std::string before = SaveText(*rule);
  for (const Case& c : cases) {
    ZEVDBMng& db = ZEVDBMng::GetInstance();
    // The previous case leaves its broken plan in place; the first case finds none, hence the
    // deletion that allows for a missing tree.
    db.DeleteTreeIfThere("send");
    rule->WritePlan(1);
    // Leaves 10000 as the plan's only hero. 10001 then exists on this machine but not in the plan,
    // which one of the cases relies on.
    db.DeleteRecord("send.SEND_HERO", false);
    HeroBind::Save("send.SEND_HERO.Hero_00", RuleWorld::Hero(10000, 80));
    c.edit();
    // Merges the tree directly, without Send, as the cases are about its contents and not about
    // the text format.
    EXPECT_EQ(Raised([&] { rule->MergePlan(1); }), c.expected);
    EXPECT_EQ(SaveText(*rule), before) << c.expected.second;
  }
  // 0 is not the number of a side that can send a plan.
  EXPECT_EQ(Raised([&] { rule->MergePlan(0); }), Result(kExcInvalidRecord, "不正な属性"));
}

TEST_F(RulePlanTest, SavedHeroesAndPartiesReplaceTheScenarioChildren) {
  // The pointer is taken before saving because ZEVAppDBAcs goes on using it: a save may replace
  // the children but must keep the directory object itself.
  ZEVDBRecordDirectory* heroDir = ZEVAppDBAcs::GetInstance().SCE_HERO;
  rule->FindHero(10001)->Level = 9;
  // A party without members, to show that it is saved and loaded too.
  rule->MakeParty(1, 1, "新", {});
  rule->WriteScenarioHeroesAndParties();
  // The second save must replace the children of the first; if it added to them, the directory
  // would hold more than 3 heroes.
  rule->WriteScenarioHeroesAndParties();
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  EXPECT_EQ(db.FindRecord("userdb.SCENARIO.SCE_HERO", 5, true), heroDir);
  EXPECT_EQ(heroDir->size(), 3u);
  EXPECT_NE(db.FindRecord("userdb.SCENARIO.SCE_HERO.Hero_10001", 5, false), nullptr);
  EXPECT_NE(db.FindRecord("userdb.SCENARIO.SCE_PARTY.Party_30001", 5, false), nullptr);

  // A second rule built from the saved records shows that they can be loaded, not just that they
  // are there.
  Rule reloaded;
  reloaded.InitScenario();
  ASSERT_EQ(reloaded.heroes.size(), 3u);
  EXPECT_EQ(reloaded.FindHero(10001)->Level, 9);
  EXPECT_EQ(reloaded.parties.size(), 3u);
  EXPECT_TRUE(reloaded.FindParty(30001)->Member.empty());
}

}  // namespace
