// The turn's report records as the entries the report windows show, one
// fixture record per kind, on the small world with echoing texts.
#include "engine/core/StrFormat.h"
#include "game/rules/Report.h"
#include "game/screen/ReportEntries.h"
#include "tests/screen/TextTestSupport.h"

namespace {

// Each test commits hand-filled records to the rule's report, then turns the report into entries
// for one local god and compares them as a single string. The records hold mostly IDs; names come
// from the world at the time the entries are made. In the echoed texts, a plain text appears as T
// and its number, a formatted one as its number in angle brackets followed by its arguments in
// square ones.
class ReportEntriesTest : public TextTest {
 protected:
  void SetUp() override {
    world.Set("MIRACLE", 4, "Color", 1);
    // The list holds pairs of command and value and ends with 0: command 21 is initiative with 3,
    // command 26 is rob with 4.
    world.Set("MIRACLE", 4, "Effect", "{21,3,26,4,0}");
    world.AddHero(RuleWorld::Hero(10000, 80));
    HeroData dark = RuleWorld::Hero(20000, -80);
    dark.Name = "魔将";
    world.AddHero(dark);
    world.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
    PartyData rival = RuleWorld::Party(40000, -80, 3, {20000});
    rival.Name = "魔軍";
    world.AddParty(rival);
    world.SetArea(3, "MonsterID", 2);
    world.SetArea(2, "Item", 1);
    Make();
  }

  // Commits an empty record and returns it for the test to fill in. This relies on the report
  // keeping the very same object, so the fields may be set after the commit.
  template <class Record>
  Record& Add() {
    std::unique_ptr<Report::TBase> record = std::make_unique<Record>();
    // The reference is taken before Commit, which is handed the owning pointer itself and may
    // leave it empty.
    Record& r = static_cast<Record&>(*record);
    rule->report->Commit(record);
    return r;
  }

  // Each entry as "index id title", then its lines, a colour letter each
  // (Y yellow, C cyan, R red, - the list's own).
  std::string Entries(int32_t localGod) {
    std::string out;
    for (const ReportEntry& e : MakeReportEntries(*rule, localGod)) {
      out += StrFormat("%d %d %s", e.index, e.reportId, EchoTexts::Clean(e.title));
      for (const ReportLine& l : e.lines) {
        // A colour outside the known ones becomes a question mark, which no expected text
        // contains, so it shows up as a mismatch.
        const char tag = l.color == ReportEntry::kYellow ? 'Y'
                         : l.color == ReportEntry::kCyan ? 'C'
                         : l.color == ReportEntry::kRed  ? 'R'
                         : l.color == 0                  ? '-'
                                                         : '?';
        out += std::string("\n ") + tag + " " + EchoTexts::Clean(l.text);
      }
      out += "\n";
    }
    return out;
  }
};

TEST_F(ReportEntriesTest, ATurnWithoutRecordsHasNoEntries) { EXPECT_EQ(Entries(1), ""); }

// The entry index counts the shown entries from 0, while the report ID is the record's place in
// the report from 1. The rival's records 1 and 3 give no entry but keep their numbers, hence "0 2"
// and "1 4". In the mixed retirement only the local hero is listed.
TEST_F(ReportEntriesTest, LevelUpsAndRetirementsOfTheLocalGodsHeroesOnly) {
  auto& rival = Add<Report::THeroRetire>();
  rival.HeroIds = {20000};
  auto& up = Add<Report::THeroLevelUp>();
  up.HeroId = 10000;
  up.MaxHPGain = 4;
  up.SkillGains = {{1, 2}, {3, 1}};
  up.Natures = {2};
  Add<Report::THeroLevelUp>().HeroId = 20000;
  Add<Report::THeroRetire>().HeroIds = {20000, 10000};
  EXPECT_EQ(Entries(1),
            "0 2 <237>[勇者]\n - <238>[勇者][+1]\n Y <239>[+4]\n Y <240>[SKILL1][+2]\n Y <240>[SKILL3][+1]"
            "\n C <241>[NATURE2]\n"
            "1 4 T242\n - <243>[勇者]\n");
}

TEST_F(ReportEntriesTest, MonstersAndTreasuresOfTheAreas) {
  // Area 99 does not exist and gives no line. The record names areas alone; the monster is looked
  // up in the area.
  Add<Report::TMonsterMake>().AreaIds = {3, 99};
  Add<Report::TItemFind>().AreaIds = {2};
  EXPECT_EQ(Entries(2), "0 1 T244\n - <245>[AREA3][MONSTER2]\n1 2 T246\n - <247>[AREA2][ITEM1]\n");
}

TEST_F(ReportEntriesTest, ABattleWithAMonsterRoundByRound) {
  auto& b = Add<Report::TBtlMonster>();
  b.Area = 3;
  b.PartyId = 30000;
  b.MonsterId = 2;
  b.Miracle[1] = 1;  // no support command: no line
  b.Miracle[2] = 1;  // support 10
  b.Support = 6;
  b.Annihilated = 1;
  b.SlayExp = 40;
  BtlRound round;
  round.Round = 1;
  // After hero, opponent and skill come the result, the damage and the two rolls, but the text
  // puts the rolls first: 5, 60, 30 reads [+60][+30][+5]. A last field of 1 adds the cyan line
  // that names the loser.
  round.Exchanges = {{10000, 0, 1, BtlExchange::HeroWon, 5, 60, 30, 1},
                     {10000, 0, 2, BtlExchange::HeroLost, 7, 20, 80, 1},
                     {10000, 0, 3, BtlExchange::MonsterDraw, 0, 50, 50, 0},
                     {10000, 0, 3, 3, 0, 50, 50, 0},                    // no such result: no line
                     {10099, 0, 3, BtlExchange::HeroWon, 0, 1, 1, 0}};  // a hero nobody knows
  b.Rounds = {round};
  Add<Report::TBtlMonster>().PartyId = 40000;  // the rival's battle
  EXPECT_EQ(Entries(1),
            "0 1 <248>[AREA3][一行][MONSTER2]\n - <249>[AREA3][一行][MONSTER2]\n - <250>[MIRACLE2][一行][+10]"
            "\n - <251>[AREA3][一行][+6]\n - <252>[+1]"
            "\n Y <253>[勇者][MONSTER2][SKILL1][+60][+30][+5]\n C <257>[MONSTER2]"
            "\n R <254>[勇者][MONSTER2][SKILL2][+20][+80][+7]\n C <256>[勇者]"
            "\n - <255>[勇者][MONSTER2][SKILL3][+50][+50]\n C <258>[一行]\n Y <236>[+40]\n");
}

// Sides 1 and 2 are fixed in the record, so for god 2 names and rolls must be swapped, and the
// colour follows the viewer: a win of side 2 is yellow, a win of side 1 red. The miracle lines are
// not swapped; those of side 1 still come first.
TEST_F(ReportEntriesTest, ABattleOfPartiesNamesTheLocalSideFirst) {
  auto& b = Add<Report::TBtlParty>();
  b.Area = 2;
  b.Side(1).PartyId = 30000;
  b.Side(2).PartyId = 40000;
  b.Side(1).Miracle[4] = 1;  // initiative 3, rob 4
  b.Side(2).Miracle[2] = 1;  // support 10
  b.Side(2).Support = 1;
  b.Side(1).RobbedItem = 2;
  b.Side(2).Annihilated = 1;
  b.Side(2).Exp = 25;
  BtlRound r1, r2;
  r1.Round = 1;
  // The round heading depends on who has the initiative: text 265 when it is the viewer's side, as
  // here, and 266 when it is the other, as in round 2.
  r1.InitiativeSide = 2;
  // Rolls 10 and 70 with damage 9 are shown to god 2 as [+70][+10][+9].
  r1.Exchanges = {{10000, 20000, 1, BtlExchange::Side2Won, 9, 10, 70, 1},
                  {10000, 20000, 2, BtlExchange::PartyDraw, 0, 30, 30, 0}};
  r2.Round = 2;
  r2.InitiativeSide = 1;
  r2.Exchanges = {{10000, 20000, 1, BtlExchange::Side1Won, 4, 90, 10, 0}};
  b.Rounds = {r1, r2};
  // Seen by god 2: its party, hero and rolls first.
  EXPECT_EQ(Entries(2),
            "0 1 <259>[AREA2][魔軍][一行]\n - <260>[AREA2][魔軍][一行]"
            "\n - <262>[MIRACLE4][一行][+3]\n - <263>[MIRACLE4][一行][+4]\n - <261>[MIRACLE2][魔軍][+10]"
            "\n - <264>[AREA2][魔軍][+1][+0][+0]"
            "\n - <265>[+1]\n Y <267>[魔将][勇者][SKILL1][+70][+10][+9]\n C <271>[勇者]"
            "\n - <269>[魔将][勇者][SKILL2][+30][+30]"
            "\n - <266>[+2]\n R <268>[魔将][勇者][SKILL1][+10][+90][+4]"
            "\n C <273>[ITEM2]\n C <274>[魔軍]\n Y <236>[+25]\n");
}

TEST_F(ReportEntriesTest, QuestsTreasuresFiredMiraclesAndAppellations) {
  auto& service = Add<Report::TQuestService>();
  service.AreaId = 2;
  service.PartyId = 30000;
  service.Facility = 1;
  service.NewAlign = -40;
  auto& mission = Add<Report::TQuestMission>();
  mission.AreaId = 2;
  mission.PartyId = 30000;
  auto& adventure = Add<Report::TQuestAdventure>();
  adventure.PartyId = 30000;
  adventure.ItemId = 2;
  // This record takes report ID 4 without an entry, so the IDs jump from 3 to 5 while the index
  // runs on from 2 to 3.
  Add<Report::TQuestAdventure>().PartyId = 40000;  // the rival's quest: not shown
  auto& fired = Add<Report::TItemInvoke>();        // the rival's treasures: shown
  fired.PartyId = 40000;
  fired.ItemIds = {1, 2};
  auto& miracles = Add<Report::TMiracle>();
  // A key joins miracle and area, and the value is the god who worked it: Key(4, 1) with 2 is god
  // 2's miracle 4 on area 1. The local god's line is yellow, the rival's red.
  miracles.Applied = {{Report::TMiracle::Key(2, 3), 1}, {Report::TMiracle::Key(4, 1), 2}};
  auto& names = Add<Report::TAppellation>();
  names.PartyId = 30000;
  names.AppellationIds = {1};
  EXPECT_EQ(Entries(1),
            "0 1 <276>[一行][T37]\n - <277>[一行][T37]\n Y <278>[AREA2][FACILITY1][T24]\n"
            "1 2 <276>[一行][T38]\n - <277>[一行][T38]\n Y <279>[AREA2][T23]\n"
            "2 3 <276>[一行][T39]\n - <277>[一行][T39]\n Y <280>[ITEM2]\n"
            "3 5 <281>[魔軍]\n - <282>[魔軍][ITEM1]\n - <282>[魔軍][ITEM2]\n"
            "4 6 T283\n Y <284>[GOD1][AREA3][MIRACLE2]\n R <284>[GOD2][光の都][MIRACLE4]\n"
            "5 7 <285>[一行]\n - <286>[一行][APPELLATION1]\n");
}

}  // namespace
