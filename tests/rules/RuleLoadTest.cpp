// Game record access, table binding and the scenario load.
#include "engine/db/ZEVDBMng.h"
#include "game/rules/Report.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/rules/RuleTestSupport.h"

namespace {

using Result = std::pair<int32_t, std::string>;

// Each case edits the text of a fresh world before loading it, so one broken record cannot affect
// the next case.
TEST_F(RuleTest, LoadRecordsNamesAMissingOrMistypedRecord) {
  struct Case {
    const char* from;
    const char* to;
    Result expected;
  } cases[] = {
      {"\tNUMBER PartyCost = 20;\n", "", {-3, "指定したデータレコード名が未登録(rname=userdb.EXPRULE.PartyCost)"}},
      {"NUMBER MaxTurn", "STRING MaxTurn", {-3, ""}},  // kind mismatch, checked by its own message below
      {"\tSTRUCT SCE_HERO = {\n\t};\n", "", {-3, "指定したデータレコード名が未登録(rname=userdb.SCENARIO.SCE_HERO)"}},
  };
  for (const Case& c : cases) {
    RuleWorld w;
    w.Edit(c.from, c.to);
    // The value has to become a quoted string along with the kind, so that the line is a
    // consistent STRING record and the load fails on the kind, not on the text.
    if (std::string(c.to) == "STRING MaxTurn") w.Edit("MaxTurn = 40;", "MaxTurn = \"40\";");
    const Result r = Raised([&] { w.Load(); });
    EXPECT_EQ(r.first, c.expected.first) << c.from;
    // An empty expected message marks the kind mismatch. For it only the end of the message is
    // compared, which carries the expected type and the record's name.
    if (c.expected.second.empty())
      EXPECT_NE(r.second.find("type=2, rname=userdb.SCENARIO.SCEWORLD.MaxTurn)"), std::string::npos) << r.second;
    else
      EXPECT_EQ(r.second, c.expected.second);
  }
}

// The minimum sizes are the products of the index ranges the accessors allow: 48 areas x 16
// treasures = 768 and 48 areas x 32 miracles = 1536. Both checks happen in Load, before a Rule
// exists.
TEST_F(RuleTest, LoadRecordsRefusesArraysTooShortForTheirIndexes) {
  world.Array("AREA_ITEM").pop_back();
  EXPECT_EQ(Raised([&] { world.Load(); }),
            Result(kExcMalformed, "配列の要素数が不足(rname=userdb.AREA_ITEM, size=767, min=768)"));
  RuleWorld scenario;
  scenario.Array("SCE_MIRACLE_B").resize(3);
  EXPECT_EQ(Raised([&] { scenario.Load(); }),
            Result(kExcMalformed, "配列の要素数が不足(rname=userdb.SCENARIO.SCE_MIRACLE_B, size=3, min=1536)"));
}

TEST_F(RuleTest, SecondGameSeesOnlyTheNewScenario) {
  world.SetWorld("Power", 10);
  world.SetArea(2, "Scale", 111);
  auto first = world.MakeRule();
  EXPECT_EQ(ZEVAppDBAcs::GetInstance().SCEWORLD.Power->value, 10);
  // The rule goes first, because the next world replaces the records behind the single ZEVAppDBAcs
  // instance that it works with.
  first.reset();

  RuleWorld next;
  next.SetWorld("Power", -20);
  next.AddHero(RuleWorld::Hero(10003, 80));
  auto second = next.MakeRule();
  EXPECT_EQ(ZEVAppDBAcs::GetInstance().SCEWORLD.Power->value, -20);
  // 500 is the scale a new world starts with; 111 here would mean that a record of the first
  // scenario was still bound.
  EXPECT_EQ(second->GetArea(2).Scale->value, 500);
  ASSERT_EQ(second->heroes.size(), 1u);
  EXPECT_EQ(second->heroes[0]->ID, 10003u);
}

// The tables are flat arrays, addressed as first index x row width + second index. The values are
// planted at the last entry, 15 x 16 + 15 = 255 and 47 x 16 + 15 = 767, and at area 1, facility 2,
// which is 18. A swapped index or a wrong width would miss them.
TEST_F(RuleTest, ArrayAccessorsCheckEachIndexInOrder) {
  world.Array("RACE_CAPABILITY")[255] = 77;
  world.Array("SCE_AREA_FACILITY")[767] = 42;
  world.Array("SCE_FACILITY_PRI_W")[1 * 16 + 2] = 5;
  world.Array("SCE_FACILITY_PRI_B")[1 * 16 + 2] = 6;
  world.Load();
  EXPECT_EQ(Rule::GetRaceCapability(15, 15), 77);
  EXPECT_EQ(Rule::GetAreaFacility(47, 15), 42);
  EXPECT_EQ(Rule::GetFacilityPri(1, 1, 2), 5);
  EXPECT_EQ(Rule::GetFacilityPri(2, 1, 2), 6);
  // Side 1 reads table W and side 2 table B; 7 is not refused but reads table B as well. Only the
  // neutral side raises, as the cases below show.
  EXPECT_EQ(Rule::GetFacilityPri(7, 1, 2), 6);

  // Each message names the index at fault and its limit, so it also shows which check fired.
  // GetFacilityPri(0, 48, 1) has both a bad side and a bad area and reports the area: the area is
  // checked before the side.
  struct Case {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[] { Rule::GetRaceCapability(16, 0); }, "不正な種族ID(id=16, max=16)"},
      {[] { Rule::GetRaceCapability(0, 16); }, "不正なスキルID(id=16, max=16)"},
      {[] { Rule::GetRaceCapability(-1, 0); }, "不正な種族ID(id=-1, max=16)"},
      {[] { Rule::GetJobSkill(16, 0); }, "不正な職業ID(id=16, max=16)"},
      {[] { Rule::GetJobSkill(0, -1); }, "不正なスキルID(id=-1, max=16)"},
      {[] { Rule::GetGroundMonster(8, 1); }, "不正な地勢ID(id=8, max=8)"},
      {[] { Rule::GetGroundMonster(0, 32); }, "不正な魔物ID(id=32, max=32)"},
      {[] { Rule::GetAreaItem(48, 0); }, "不正なエリアID(id=48, max=48)"},
      {[] { Rule::GetAreaItem(0, 16); }, "不正な神器ID(id=16, max=16)"},
      {[] { Rule::GetRaceNature(0, 128); }, "不正な特性ID(id=128, max=128)"},
      {[] { Rule::GetAreaFacility(48, 0); }, "不正なエリアID(id=48, max=48)"},
      {[] { Rule::GetAreaFacility(0, 16); }, "不正な施設ID(id=16, max=16)"},
      {[] { Rule::GetFacilityPri(0, 1, 1); }, "不正な属性"},
      {[] { Rule::GetFacilityPri(0, 48, 1); }, "不正なエリアID(id=48, max=48)"},
      {[] { Rule::GetMiraclePlan(1, 0, 32); }, "不正な奇跡ID(id=32, max=32)"},
      {[] { Rule::GetMiraclePlan(0, 1, 1); }, "不正な属性"},
  };
  for (const Case& c : cases) EXPECT_EQ(Raised(c.call), Result(kExcInvalidRecord, c.message));

  // The entry is the record's value itself.
  Rule::GetMiraclePlan(2, 47, 31) = 1;
  // 47 x 32 + 31 = 1535, the last entry of side 2's table.
  EXPECT_EQ(ZEVAppDBAcs::GetInstance().SCE_MIRACLE_B->at(47 * 32 + 31), 1);
}

// The length check in Load does not hold once the array is resized, so the accessor checks the
// actual size on each call. Area 1, facility 1 is index 1 x 16 + 1 = 17, within the index limits
// but past the 10 entries left.
TEST_F(RuleTest, AccessorsNeverReadPastAReplacedArray) {
  world.Load();
  ZEVAppDBAcs::GetInstance().SCE_FACILITY_PRI_B->resize(10);
  EXPECT_EQ(Raised([] { Rule::GetFacilityPri(2, 1, 1); }),
            Result(kExcInvalidRecord, "配列の範囲外(rname=userdb.SCENARIO.SCE_FACILITY_PRI_B, index=17, size=10)"));
}

TEST_F(RuleTest, TablesBindInOrderAndLogTheirCounts) {
  // Load accepts a table without rows; the constructor of Rule refuses it. The log must still hold
  // the line for this table with count=0 and the closing line, so the row counts are checked only
  // after the whole binding has been logged.
  world.SetRows("APPELLATION", 0);
  world.Load();
  EXPECT_EQ(Raised([] { Rule rule; }),
            Result(kExcMalformed, "テーブルの行数が不足(rname=userdb.APPELLATION, count=0, min=32)"));
  const std::string log = engine.Log();
  const char* lines[] = {"テーブルの初期化開始",
                         "神テーブルの初期化完了(count=3)",
                         "エリアテーブルの初期化完了(count=48)",
                         "種族テーブルの初期化完了(count=16)",
                         "地勢テーブルの初期化完了(count=8)",
                         "神器テーブルの初期化完了(count=16)",
                         "施設テーブルの初期化完了(count=16)",
                         "魔物テーブルの初期化完了(count=32)",
                         "職業テーブルの初期化完了(count=16)",
                         "特性テーブルの初期化完了(count=128)",
                         "スキルテーブルの初期化完了(count=16)",
                         "奇跡テーブルの初期化完了(count=32)",
                         "称号テーブルの初期化完了(count=0)",
                         "全てのテーブルの初期化完了"};
  // The search position only moves forward, from a debug tag to the next expected text, so the
  // lines must appear in this order. Lines in between are allowed.
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = log.find(std::string("[DEBUG_H ]"), at);
    ASSERT_NE(found, std::string::npos) << line;
    at = log.find(line, found);
    ASSERT_NE(at, std::string::npos) << line;
  }
}

TEST_F(RuleTest, BrokenMasterRowsAreRefused) {
  // The Effect cases rely on the script form: a command number followed by its arguments, then the
  // next command, with 0 at the end. In {17,5,64} the 5 belongs to command 17 and 64 is read as a
  // command, which does not exist. In {38,2} the script ends before command 38 has its arguments.
  // In {1,3,24,128,0} both commands are complete, and the argument 128 is refused for its value.
  struct Case {
    std::function<void(RuleWorld&)> edit;
    Result expected;
  } cases[] = {
      {[](RuleWorld& w) { w.Set("RACE", 3, "ID", 4); },
       {-6, "テーブルの行IDが不正(rname=userdb.RACE.R3.ID, id=4, row=3)"}},
      {[](RuleWorld& w) { w.Remove("MONSTER", 5, "Heal"); },
       {-3, "指定したデータレコード名が未登録(rname=userdb.MONSTER.R5.Heal)"}},
      {[](RuleWorld& w) { w.Set("AREA", 2, "Race", 16); }, {-6, "不正なデータ値(rname=userdb.AREA.R2.Race, value=16)"}},
      {[](RuleWorld& w) { w.Set("AREA", 2, "Link", "{1,48}"); },
       {-6, "不正なデータ値(rname=userdb.AREA.R2.Link, value=48)"}},
      {[](RuleWorld& w) {
         // Both ends are set so that each is plausible alone and only the pair is wrong: 61 is
         // above 60. The message names the Max key and gives both values.
         w.Set("RACE", 9, "RetAgeMin", 61);
         w.Set("RACE", 9, "RetAgeMax", 60);
       },
       {-6, "不正なデータ範囲(rname=userdb.RACE.R9.RetAgeMax, min=61, max=60)"}},
      {[](RuleWorld& w) { w.Set("JOB", 2, "HPBonusMin", 5); },
       {-6, "不正なデータ範囲(rname=userdb.JOB.R2.HPBonusMax, min=5, max=4)"}},
      {[](RuleWorld& w) { w.SetConst("TieDownMin", 6); },
       {-6, "不正なデータ範囲(rname=userdb.EXPRULE.TieDownMax, min=6, max=5)"}},
      {[](RuleWorld& w) { w.SetConst("RaceCapLow", 101); },
       {-6, "不正なデータ値(rname=userdb.EXPRULE.RaceCapLow, value=101)"}},
      {[](RuleWorld& w) { w.Array("RACE_CAPABILITY")[40] = -1; },
       {-6, "不正なデータ値(rname=userdb.RACE_CAPABILITY, value=-1)"}},
      {[](RuleWorld& w) { w.Set("NATURE", 100, "Effect", "{17,5,64}"); }, {-6, "不正な効果スクリプトコマンド(cmd=64)"}},
      {[](RuleWorld& w) { w.Set("MIRACLE", 31, "Effect", "{38,2}"); }, {-6, "効果スクリプト引数不足(cmd=38)"}},
      {[](RuleWorld& w) { w.Set("ITEM", 5, "Effect", "{1,3,24,128,0}"); },
       {-6, "不正な効果スクリプト引数(rname=userdb.ITEM.R5.Effect, cmd=24, value=128)"}},
      {[](RuleWorld& w) { w.Set("APPELLATION", 4, "Effect", "{39,-1,2,0}"); },
       {-6, "不正な効果スクリプト引数(rname=userdb.APPELLATION.R4.Effect, cmd=39, value=-1)"}},
      {[](RuleWorld& w) { w.Set("APPELLATION", 4, "Nature", 128); },
       {-6, "不正なデータ値(rname=userdb.APPELLATION.R4.Nature, value=128)"}},
      {[](RuleWorld& w) { w.SetRows("NATURE", 127); },
       {-6, "テーブルの行数が不足(rname=userdb.NATURE, count=127, min=128)"}},
  };
  // Load runs outside Raised and must accept each of these worlds. The master rows are checked
  // when Rule is constructed, so an exception from Load would fail the test.
  for (const Case& c : cases) {
    RuleWorld w;
    c.edit(w);
    w.Load();
    EXPECT_EQ(Raised([] { Rule rule; }), c.expected);
  }
}

TEST_F(RuleTest, AKeyOfTheWrongKindIsRefused) {
  // The kind and the value change together, as in the MaxTurn case above, but Load does not notice
  // a table row of the wrong kind. The error comes when Rule binds the tables.
  world.SetKind("ITEM", 2, "Type", "STRING");
  world.Set("ITEM", 2, "Type", "\"1\"");
  world.Load();
  const Result r = Raised([] { Rule rule; });
  EXPECT_EQ(r.first, kExcInvalidRecord);
  EXPECT_NE(r.second.find("type=2, rname=userdb.ITEM.R2.Type)"), std::string::npos) << r.second;
}

// The constructor demands a minimum of rows but accepts one too many. The ninth ground has index
// 8, and InitScenario fails when it looks up that ground's monsters in an array made for 8
// grounds.
TEST_F(RuleTest, MoreGroundsThanTheArrayHoldsFailAtScenarioLoad) {
  world.SetRows("GROUND", 9);
  world.Load();
  Rule rule;
  EXPECT_EQ(Raised([&] { rule.InitScenario(); }), Result(kExcInvalidRecord, "不正な地勢ID(id=8, max=8)"));
}

TEST_F(RuleTest, ScenarioLoadFillsPoolsAndSkipsPlaceholders) {
  for (uint32_t id = 10000; id <= 10005; ++id) world.AddHero(RuleWorld::Hero(id, 80));
  // Two kinds of placeholder are skipped without an error: an entry with ID 0 and one with
  // alignment 0, even though the latter has an ID. They become children C6 and C7, as six heroes
  // were added before them.
  world.AddHero(RuleWorld::Hero(0, 80));
  world.AddHero(RuleWorld::Hero(10009, 0));
  world.AddHero(RuleWorld::Hero(20000, -80));
  world.AddParty(RuleWorld::Party(30000, 80, 1, {10000, 10001}));
  world.AddParty(RuleWorld::Party(0, 80, 1, {10002}));
  auto rule = world.MakeRule();

  // Nine entries less the two placeholders.
  ASSERT_EQ(rule->heroes.size(), 7u);
  EXPECT_EQ(rule->heroes[6]->ID, 20000u);
  ASSERT_EQ(rule->parties.size(), 1u);
  // The hero's party and the area's party list are not set on the records here; the load derives
  // them from the party's Member and Area.
  EXPECT_EQ(rule->FindHero(10001)->PartyId, 30000u);
  EXPECT_EQ(rule->GetArea(1).PartyIds, std::vector<uint32_t>{30000});
  // The skipped entries' records were let go again.
  for (const char* key :
       {"userdb.SCENARIO.SCE_HERO.C6.ID", "userdb.SCENARIO.SCE_HERO.C7.Miracle", "userdb.SCENARIO.SCE_PARTY.C1.Option"})
    EXPECT_EQ(ZEVDBMng::GetInstance().FindRecord(key, 0, true)->lockCount, 0u) << key;

  rule->RemoveHero(10005);
  // ID 0 asks for the next free ID of the hero's side. The answer is 10006 although 10005 has just
  // been released, so a freed ID is not handed out again at once.
  EXPECT_EQ(rule->AddHero(0, std::make_unique<HeroData>(RuleWorld::Hero(0, 80)))->ID, 10006u);
  EXPECT_EQ(rule->AddHero(0, std::make_unique<HeroData>(RuleWorld::Hero(0, -80)))->ID, 20001u);
  rule->RemoveHero(424242);  // no such hero: nothing happens
  // Seven loaded, one removed and two added.
  EXPECT_EQ(rule->heroes.size(), 8u);

  EXPECT_EQ(rule->PeekPartyId(80), 30001u);
  // Peeking reserves nothing, so a second call gives the same ID. 30000 is taken by the loaded
  // party, while side 2 has none and starts at 40000. The neutral side has no pool and gets 0.
  EXPECT_EQ(rule->PeekPartyId(80), 30001u);
  EXPECT_EQ(rule->PeekPartyId(-50), 40000u);
  EXPECT_EQ(rule->PeekPartyId(0), 0u);
}

TEST_F(RuleTest, HeroIdsOutsideTheirSidesPoolAreRefused) {
  // A hero must reserve its ID in the pool of its own side. The second 10001 fails because the ID
  // is already taken, and 20001 because it lies outside side 1's range. Alignment 10 is neutral
  // but not 0, so that hero is not skipped as a placeholder and meets the neutral side's empty
  // pool.
  struct Case {
    std::vector<HeroData> heroes;
    const char* message;
  } cases[] = {
      {{RuleWorld::Hero(10001, 80), RuleWorld::Hero(10001, 80)}, "ID番号の予約に失敗(top=10000, end=14096)"},
      {{RuleWorld::Hero(20001, 80)}, "ID番号の予約に失敗(top=10000, end=14096)"},
      {{RuleWorld::Hero(10001, 10)}, "ID番号が不足(top=0, end=0)"},
  };
  for (const Case& c : cases) {
    RuleWorld w;
    for (const HeroData& h : c.heroes) w.AddHero(h);
    w.Load();
    Rule rule;
    EXPECT_EQ(Raised([&] { rule.InitScenario(); }), Result(kExcIdPoolEmpty, c.message));
  }
}

// A save or scenario does not start when a record the rules index by is out
// of range or the state breaks the game's own checks: the first fault is
// raised, naming the record and its value.
TEST_F(RuleTest, ABrokenScenarioOrSaveIsRefusedNamingTheRecord) {
  // Each of these records is valid but for one field, so the message can only be about that field.
  HeroData shortNature = RuleWorld::Hero(10000, 80);
  shortNature.Nature.pop_back();
  HeroData badRace = RuleWorld::Hero(10000, 80);
  badRace.Race = -1;
  PartyData badArea = RuleWorld::Party(30000, 80, 48, {});
  PartyData shortMoves = RuleWorld::Party(30000, 80, 1, {});
  shortMoves.AreaMove.resize(3);
  PartyData badItem = RuleWorld::Party(30000, 80, 1, {});
  badItem.Item = {1, 16};
  // The optional edit changes a single field of a valid hero. Without one the empty std::function
  // tests false and the hero stays as it is.
  const auto hero = [](uint32_t id, int32_t align, std::function<void(HeroData&)> edit = nullptr) {
    HeroData h = RuleWorld::Hero(id, align);
    if (edit) edit(h);
    return h;
  };
  // One hero for each side, so that the membership cases below have someone to refer to and fail
  // only on the rule they break.
  const auto twoHeroes = [&](RuleWorld& w) {
    w.AddHero(hero(10000, 80));
    w.AddHero(hero(20000, -80));
  };
  // Children are numbered in the order they are added, so C0 is the first hero or party of a case
  // and C1 the second.
  const char* kHero = "userdb.SCENARIO.SCE_HERO.C0";
  const char* kParty0 = "userdb.SCENARIO.SCE_PARTY.C0";
  const char* kParty1 = "userdb.SCENARIO.SCE_PARTY.C1";
  // Many of the refused numbers lie just past a limit: Turn 41 exceeds the world's MaxTurn of 40,
  // area 48 and treasure 16 are one past the last index, and the alignment -101 is one below the
  // lowest. When a limit changes, its case here has to move with it.
  struct Case {
    std::function<void(RuleWorld&)> edit;
    std::string message;
  } cases[] = {
      {[&](RuleWorld& w) { w.AddHero(shortNature); },
       "配列の要素数が不正(rname=userdb.SCENARIO.SCE_HERO.C0.Nature, size=127, need=128)"},
      {[&](RuleWorld& w) { w.AddHero(badRace); }, "不正なデータ値(rname=userdb.SCENARIO.SCE_HERO.C0.Race, value=-1)"},
      {[&](RuleWorld& w) { w.AddParty(badArea); }, "不正なデータ値(rname=userdb.SCENARIO.SCE_PARTY.C0.Area, value=48)"},
      {[&](RuleWorld& w) { w.AddParty(shortMoves); },
       "配列の要素数が不正(rname=userdb.SCENARIO.SCE_PARTY.C0.AreaMove, size=3, need=48)"},
      {[&](RuleWorld& w) { w.AddParty(badItem); }, "不正なデータ値(rname=userdb.SCENARIO.SCE_PARTY.C0.Item, value=16)"},
      {[&](RuleWorld& w) { w.SetArea(5, "MonsterID", 32); },
       "不正なデータ値(rname=userdb.SCENARIO.SCE_AREA.C5.MonsterID, value=32)"},
      {[&](RuleWorld& w) { w.ScenarioDir("SCE_GOD").push_back(w.ScenarioDir("SCE_GOD").back()); },
       "シナリオの子の数が不正(rname=userdb.SCENARIO.SCE_GOD, count=4, need=3)"},
      {[&](RuleWorld& w) { w.ScenarioDir("SCE_AREA").pop_back(); },
       "シナリオの子の数が不正(rname=userdb.SCENARIO.SCE_AREA, count=47, need=48)"},
      {[](RuleWorld& w) { w.SetWorld("Phase", 7); }, "不正なデータ値(rname=userdb.SCENARIO.SCEWORLD.Phase, value=7)"},
      {[](RuleWorld& w) { w.SetWorld("Phase", -1); }, "不正なデータ値(rname=userdb.SCENARIO.SCEWORLD.Phase, value=-1)"},
      {[](RuleWorld& w) { w.SetWorld("Turn", -5); }, "不正なデータ値(rname=userdb.SCENARIO.SCEWORLD.Turn, value=-5)"},
      {[](RuleWorld& w) { w.SetWorld("Turn", 41); }, "不正なデータ値(rname=userdb.SCENARIO.SCEWORLD.Turn, value=41)"},
      {[](RuleWorld& w) { w.SetWorld("MaxTurn", -1); },
       "不正なデータ値(rname=userdb.SCENARIO.SCEWORLD.MaxTurn, value=-1)"},
      {[](RuleWorld& w) { w.SetWorld("Power", 101); },
       "不正なデータ値(rname=userdb.SCENARIO.SCEWORLD.Power, value=101)"},
      {[](RuleWorld& w) { w.SetGod(2, "PartyPt", -1); },
       "不正なデータ値(rname=userdb.SCENARIO.SCE_GOD.C2.PartyPt, value=-1)"},
      {[](RuleWorld& w) { w.SetGod(1, "ReliPt", 100000000); },
       "不正なデータ値(rname=userdb.SCENARIO.SCE_GOD.C1.ReliPt, value=100000000)"},
      {[](RuleWorld& w) { w.SetGod(1, "Level", 101); },
       "不正なデータ値(rname=userdb.SCENARIO.SCE_GOD.C1.Level, value=101)"},
      {[](RuleWorld& w) { w.SetArea(2, "Scale", -1); },
       "不正なデータ値(rname=userdb.SCENARIO.SCE_AREA.C2.Scale, value=-1)"},
      {[](RuleWorld& w) { w.SetArea(2, "MonsterHP", -1); },
       "不正なデータ値(rname=userdb.SCENARIO.SCE_AREA.C2.MonsterHP, value=-1)"},
      {[](RuleWorld& w) { w.SetArea(3, "Align", -101); },
       "不正なデータ値(rname=userdb.SCENARIO.SCE_AREA.C3.Align, value=-101)"},
      {[](RuleWorld& w) { w.SetArea(1, "Secure", 101); },
       "不正なデータ値(rname=userdb.SCENARIO.SCE_AREA.C1.Secure, value=101)"},
      {[&](RuleWorld& w) { w.AddHero(hero(20000, -500)); },
       std::string("不正なデータ値(rname=") + kHero + ".Align, value=-500)"},
      {[&](RuleWorld& w) { w.AddHero(hero(10000, 80, [](HeroData& h) { h.HP = 11; })); },
       std::string("不正なデータ値(rname=") + kHero + ".HP, value=11)"},
      {[&](RuleWorld& w) { w.AddHero(hero(10000, 80, [](HeroData& h) { h.Level = 0; })); },
       std::string("不正なデータ値(rname=") + kHero + ".Level, value=0)"},
      {[&](RuleWorld& w) {
         twoHeroes(w);
         // Hero 10000 exists and is alive, but belongs to side 1 while the party is of side 2.
         w.AddParty(RuleWorld::Party(40000, -80, 3, {10000}));
       },
       std::string("パーティメンバーの陣営が違う(rname=") + kParty0 + ".Member, value=10000)"},
      {[&](RuleWorld& w) {
         twoHeroes(w);
         // The first member is fine, so the message must name the second: 10005 was never added.
         w.AddParty(RuleWorld::Party(30000, 80, 1, {10000, 10005}));
       },
       std::string("パーティメンバーが存在しない(rname=") + kParty0 + ".Member, value=10005)"},
      {[&](RuleWorld& w) {
         twoHeroes(w);
         // The same hero twice within one party has a message of its own, apart from the case of
         // two parties below.
         w.AddParty(RuleWorld::Party(30000, 80, 1, {10000, 10000}));
       },
       std::string("パーティメンバーの重複(rname=") + kParty0 + ".Member, value=10000)"},
      {[&](RuleWorld& w) {
         twoHeroes(w);
         w.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
         // The first party is accepted with its member; the fault is reported on the second one,
         // C1, that claims the hero again.
         w.AddParty(RuleWorld::Party(30001, 80, 2, {10000}));
       },
       std::string("冒険者が二つのパーティにいる(rname=") + kParty1 + ".Member, value=10000)"},
      {[&](RuleWorld& w) {
         // A fallen hero may be in a scenario, but not as a member of a party.
         w.AddHero(hero(10000, 80, [](HeroData& h) { h.HP = 0; }));
         w.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
       },
       std::string("倒れた冒険者がパーティにいる(rname=") + kParty0 + ".Member, value=10000)"},
      {[&](RuleWorld& w) {
         twoHeroes(w);
         PartyData p = RuleWorld::Party(30000, 80, 1, {10000});
         p.Item = {5};
         w.AddParty(p);
         // A treasure exists once: it lies in an area or is carried by a party. When both claim
         // it, the party's record is named.
         w.SetArea(2, "Item", 5);
       },
       std::string("神器の重複(rname=") + kParty0 + ".Item, value=5)"},
      {[&](RuleWorld& w) {
         // A party without members in area 0 is a disbanded one and loads, which leaves the
         // negative count as the only fault.
         PartyData p = RuleWorld::Party(30000, 80, 0, {});
         p.KillCount = -1;
         w.AddParty(p);
       },
       std::string("不正なデータ値(rname=") + kParty0 + ".KillCount, value=-1)"},
  };
  // Load and the constructor of Rule must both succeed, since the master data is intact. Only
  // InitScenario examines the state of the game, and each of these faults has the same code, so
  // the message tells them apart.
  for (const Case& c : cases) {
    RuleWorld w;
    c.edit(w);
    w.Load();
    Rule rule;
    EXPECT_EQ(Raised([&] { rule.InitScenario(); }), Result(kExcMalformed, c.message));
  }
}

// More heroes than both sides' pools hold are refused before any is read.
TEST_F(RuleTest, MoreHeroesThanThePoolsHoldAreRefusedUnread) {
  // Each side's IDs run from its base to base + 4096 inclusive, 4097 in all, so 2 x 4097 = 8194
  // heroes are the limit and this is one more. The blocks are empty: reading any of them would
  // fail on a missing key instead, so the count must be checked first.
  world.ScenarioDir("SCE_HERO").assign(2 * 4097 + 1, RuleWorld::Block{});
  world.Load();
  Rule rule;
  EXPECT_EQ(Raised([&] { rule.InitScenario(); }),
            Result(kExcMalformed, "シナリオの子の数が多すぎる(rname=userdb.SCENARIO.SCE_HERO, count=8195, max=8194)"));
}

TEST_F(RuleTest, GroundMonsterListsAreNormalisedAndCharactersListed) {
  std::vector<int32_t>& weights = world.Array("GROUND_MONSTER");
  // The index is ground x 32 + monster. On ground 1 the weights 3, 1 and 3 add up to 7 and become
  // percentages rounded down: 42, 14 and 42. The missing 2 go to the first entry, which gives 44,
  // 42 and 14, with the heaviest first and ties in ID order.
  weights[1 * 32 + 1] = 3;
  weights[1 * 32 + 2] = 1;
  weights[1 * 32 + 3] = 3;
  // A negative weight is dropped before the sum is formed. Counted in, -5 and 5 would add up to 0
  // and leave nothing to divide by; as it is, monster 5 gets the full 100.
  weights[2 * 32 + 4] = -5;
  weights[2 * 32 + 5] = 5;
  world.Set("NATURE", 5, "Character", 1);  // not in play
  // Nature 7 gets a Color along with its Character, unlike nature 5, and is listed. Nature 1 comes
  // from the world's own data.
  world.Set("NATURE", 7, "Color", 1);
  world.Set("NATURE", 7, "Character", 2);
  auto rule = world.MakeRule();
  const WeightedIdList& ground1 = rule->grounds[1].Monsters;
  ASSERT_EQ(ground1.size(), 3u);
  EXPECT_EQ(ground1[0].id, 1u);
  EXPECT_EQ(ground1[0].weight, 44);
  EXPECT_EQ(ground1[1].id, 3u);
  EXPECT_EQ(ground1[1].weight, 42);
  EXPECT_EQ(ground1[2].weight, 14);
  ASSERT_EQ(rule->grounds[2].Monsters.size(), 1u);
  EXPECT_EQ(rule->grounds[2].Monsters[0].weight, 100);
  EXPECT_TRUE(rule->grounds[3].Monsters.empty());
  EXPECT_EQ(rule->characterNatures, (std::vector<uint32_t>{1, 7}));
}

TEST_F(RuleTest, ScenarioLoadResetsTheRuleObjectsOwnGodValues) {
  auto rule = world.MakeRule();
  // The bases tie each side to its ID ranges: heroes of side 1 start at 10000, parties of side 2
  // at 40000, and the neutral god has none.
  EXPECT_EQ(rule->gods[1].heroIdBase, 10000u);
  EXPECT_EQ(rule->gods[2].partyIdBase, 40000u);
  EXPECT_EQ(rule->gods[0].heroIdBase, 0u);
  // The controller is held by the rule object and not by a scenario record, so loading the records
  // again would not reset it. MakeRule has already run the scenario load once; the second call has
  // to put the value back to ControllerNone itself.
  rule->gods[1].controller = ControllerLocal;
  rule->InitScenario();
  EXPECT_EQ(rule->gods[1].controller, ControllerNone);
  ASSERT_NE(rule->report, nullptr);
}

}  // namespace
