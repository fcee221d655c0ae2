// The plan tree a god's plan travels in, its merge, and the heroes and
// parties written back into the scenario for a save.
#include "engine/db/ZEVDBMng.h"
#include "game/rules/GodBind.h"
#include "game/rules/HeroBind.h"
#include "game/rules/PartyBind.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/rules/RuleTestSupport.h"

namespace {

using Result = std::pair<int32_t, std::string>;

class RulePlanTest : public RuleTest {
 protected:
  void SetUp() override {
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
    db.DeleteRecord("send", false);
    db.ParseFile("send.zdb", "");
  }

  std::vector<uint32_t> HeroIds() const {
    std::vector<uint32_t> ids;
    for (const auto& h : rule->heroes) ids.push_back(h->ID);
    return ids;
  }

  std::unique_ptr<Rule> rule;
};

TEST_F(RulePlanTest, APlanReplacesItsSideOnly) {
  rule->FindHero(10001)->Exp = 77;
  rule->gods[1].ReliPt->value = 123;
  Rule::GetFacilityPri(1, 2, 3) = 9;
  Rule::GetMiraclePlan(1, 2, 1) = 1;
  rule->WritePlan(1);
  Send();

  // Meanwhile this machine's copy of side 1 differs.
  rule->RemoveHero(10001);
  rule->AddHero(0, std::make_unique<HeroData>(RuleWorld::Hero(0, 80)));
  rule->gods[1].ReliPt->value = 5;
  Rule::GetFacilityPri(1, 2, 3) = 0;
  Rule::GetMiraclePlan(1, 2, 1) = 0;
  Rule::GetMiraclePlan(2, 2, 1) = 1;
  std::swap(rule->heroes[0], rule->heroes[2]);

  rule->MergePlan(1);
  EXPECT_EQ(HeroIds(), (std::vector<uint32_t>{10000, 10001, 20000}));
  EXPECT_EQ(rule->FindHero(10001)->Exp, 77);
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
  db.DeleteRecord("send.SEND_HERO", false);
  HeroBind::Save("send.SEND_HERO.Hero_00", RuleWorld::Hero(0, -80));
  HeroBind::Save("send.SEND_HERO.Hero_01", RuleWorld::Hero(20005, -80));
  HeroBind::Save("send.SEND_HERO.Hero_03", RuleWorld::Hero(20007, -80));
  db.DeleteRecord("send.SEND_PARTY", false);
  Send();
  Rule::GetFacilityPri(2, 1, 1) = 0;
  rule->MergePlan(2);
  EXPECT_EQ(HeroIds(), (std::vector<uint32_t>{10000, 10001, 20005}));
  EXPECT_EQ(rule->FindParty(40000), nullptr);
  EXPECT_EQ(Rule::GetFacilityPri(2, 1, 1), 4);
  EXPECT_EQ(Rule::GetFacilityPri(1, 1, 1), 0);
}

TEST_F(RulePlanTest, ABrokenPlanChangesNothing) {
  HeroData wrongSide = RuleWorld::Hero(10001, -80);
  HeroData outside = RuleWorld::Hero(9999, 80);
  HeroData shortSkills = RuleWorld::Hero(10002, 80);
  shortSkills.Skill.resize(2);
  struct Case {
    std::function<void()> edit;
    Result expected;
  } cases[] = {
      {[&] { HeroBind::Save("send.SEND_HERO.Hero_01", wrongSide); },
       {-6, "不正なデータ値(rname=send.SEND_HERO.Hero_01.Align, value=-80)"}},
      {[&] { HeroBind::Save("send.SEND_HERO.Hero_01", outside); },
       {-6, "不正なデータ値(rname=send.SEND_HERO.Hero_01.ID, value=9999)"}},
      {[&] { HeroBind::Save("send.SEND_HERO.Hero_01", RuleWorld::Hero(10000, 80)); },
       {-6, "不正なデータ値(rname=send.SEND_HERO.Hero_01.ID, value=10000)"}},
      {[&] { HeroBind::Save("send.SEND_HERO.Hero_01", shortSkills); },
       {-6, "配列の要素数が不正(rname=send.SEND_HERO.Hero_01.Skill, size=2, need=16)"}},
      {[] { ZEVDBMng::GetInstance().DeleteRecord("send.SEND_MIRACLE", false); },
       {-3, "指定したデータレコード名が未登録(rname=send.SEND_MIRACLE)"}},
      {[] {
         ZEVDBMng::GetInstance().DeleteRecord("send.SEND_FACILITY_PRI", false);
         ZEVDBMng::GetInstance().NewRecord<ZEVDBRecordNumberArray>("send.SEND_FACILITY_PRI", 0u,
                                                                   std::vector<int32_t>(5, 0));
       },
       {-6, "配列の要素数が不正(rname=send.SEND_FACILITY_PRI, size=5, need=768)"}},
  };
  for (const Case& c : cases) {
    ZEVDBMng& db = ZEVDBMng::GetInstance();
    if (db.FindRecord("send", 0, false)) db.DeleteRecord("send", true);
    rule->WritePlan(1);
    db.DeleteRecord("send.SEND_HERO", false);
    HeroBind::Save("send.SEND_HERO.Hero_00", RuleWorld::Hero(10000, 80));
    c.edit();
    EXPECT_EQ(Raised([&] { rule->MergePlan(1); }), c.expected);
    EXPECT_EQ(HeroIds(), (std::vector<uint32_t>{10000, 10001, 20000}));
    EXPECT_NE(rule->FindParty(30000), nullptr);
  }
  EXPECT_EQ(Raised([&] { rule->MergePlan(0); }), Result(kExcInvalidRecord, "不正な属性"));
}

TEST_F(RulePlanTest, SavedHeroesAndPartiesReplaceTheScenarioChildren) {
  ZEVDBRecordDirectory* heroDir = ZEVAppDBAcs::GetInstance().SCE_HERO;
  rule->FindHero(10001)->Level = 9;
  rule->MakeParty(1, 1, "新", {});
  rule->WriteScenarioHeroesAndParties();
  rule->WriteScenarioHeroesAndParties();
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  EXPECT_EQ(db.FindRecord("userdb.SCENARIO.SCE_HERO", 5, true), heroDir);
  EXPECT_EQ(heroDir->size(), 3u);
  EXPECT_NE(db.FindRecord("userdb.SCENARIO.SCE_HERO.Hero_10001", 5, false), nullptr);
  EXPECT_NE(db.FindRecord("userdb.SCENARIO.SCE_PARTY.Party_30001", 5, false), nullptr);

  Rule reloaded;
  reloaded.InitScenario();
  ASSERT_EQ(reloaded.heroes.size(), 3u);
  EXPECT_EQ(reloaded.FindHero(10001)->Level, 9);
  EXPECT_EQ(reloaded.parties.size(), 3u);
  EXPECT_TRUE(reloaded.FindParty(30001)->Member.empty());
}

}  // namespace
