// Every resource text the text builders use as a format gets the kinds of
// argument (number or text, in order) that data/resource/texts.tsv lists for
// it, so a text and its users cannot drift apart.
#include <functional>

#include "game/rules/Report.h"
#include "game/screen/AreaTips.h"
#include "game/screen/EffectDescription.h"
#include "game/screen/HeroTips.h"
#include "game/screen/ListPopup.h"
#include "game/screen/ListSortKeys.h"
#include "game/screen/MainScreenTips.h"
#include "game/screen/PartyTips.h"
#include "game/screen/ReportEntries.h"
#include "game/screen/TableTips.h"
#include "tests/screen/TextTestSupport.h"

namespace {

// Commits the record while it is still empty and returns a reference for the caller to fill in.
// The reference is taken before Commit gets the pointer, and it relies on the report keeping that
// same object.
template <class Record>
Record& Add(Rule& rule) {
  std::unique_ptr<Report::TBase> record = std::make_unique<Record>();
  Record& r = static_cast<Record&>(*record);
  rule.report->Commit(record);
  return r;
}

// One record of every kind, each with every line it can show.
void AddEveryReport(Rule& rule) {
  BtlRound round;
  round.Round = 1;
  Add<Report::THeroLevelUp>(rule) = [] {
    Report::THeroLevelUp r;
    r.HeroId = 10000;
    r.SkillGains = {{1, 1}};
    r.Natures = {1};
    return r;
  }();
  Add<Report::THeroRetire>(rule).HeroIds = {10000};
  Add<Report::TMonsterMake>(rule).AreaIds = {1};
  Add<Report::TItemFind>(rule).AreaIds = {1};
  auto& monster = Add<Report::TBtlMonster>(rule);
  monster.PartyId = 30000;
  monster.Miracle[2] = 1;
  monster.Support = monster.Annihilated = monster.SlayExp = 1;
  // The three exchanges differ only in their fourth value, 0, 1 and 2. The second is 0 here, where
  // the party battle below has the opposing hero's ID.
  round.Exchanges = {{10000, 0, 1, 0, 1, 1, 1, 1}, {10000, 0, 1, 1, 1, 1, 1, 1}, {10000, 0, 1, 2, 1, 1, 1, 1}};
  monster.Rounds = {round};
  auto& party = Add<Report::TBtlParty>(rule);
  party.Side(1).PartyId = 30000;
  party.Side(2).PartyId = 40000;
  for (int s : {1, 2}) {
    party.Side(s).Miracle[2] = party.Side(s).Miracle[4] = 1;
    party.Side(s).Support = party.Side(s).RobbedItem = party.Side(s).Annihilated = party.Side(s).Exp = 1;
  }
  // monster.Rounds holds its own copy of the round, so refilling it here leaves the monster battle
  // as it was.
  round.Exchanges = {
      {10000, 20000, 1, 0, 1, 1, 1, 1}, {10000, 20000, 1, 1, 1, 1, 1, 1}, {10000, 20000, 1, 2, 1, 1, 1, 1}};
  round.InitiativeSide = 1;
  // The same round with the initiative on the other side, so the report has one round for each.
  BtlRound second = round;
  second.InitiativeSide = 2;
  party.Rounds = {round, second};
  Add<Report::TQuestService>(rule).PartyId = 30000;
  Add<Report::TQuestMission>(rule).PartyId = 30000;
  Add<Report::TQuestAdventure>(rule).PartyId = 30000;
  auto& fired = Add<Report::TItemInvoke>(rule);
  fired.PartyId = 30000;
  fired.ItemIds = {1};
  Add<Report::TMiracle>(rule).Applied = {{Report::TMiracle::Key(1, 1), 1}};
  auto& names = Add<Report::TAppellation>(rule);
  names.PartyId = 30000;
  names.AppellationIds = {1};
}

class TextKindsTest : public TextTest {};

// Runs the text builders on echoing texts, gathers from their output which kinds of argument each
// text number received, and compares that with the listed kinds. A second check makes sure the
// builders' formats really turned up, since one that is never echoed would otherwise pass
// unnoticed.
TEST_F(TextKindsTest, FormatsGetTheArgumentsTheirTextsList) {
  world.Set("MIRACLE", 4, "Color", 1);
  // An effect script is a run of commands with their values, ended by 0: here command 21 with 3,
  // then command 26 with 4.
  world.Set("MIRACLE", 4, "Effect", "{21,3,26,4,0}");
  // The position is the skill's number, so skill 1 gets 5.
  world.Set("MONSTER", 1, "Skill", "{0,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0}");
  // A flat table of 16 values a row: 1 * 16 + 2 = 18 is row 1, column 2.
  world.Array("SCE_AREA_FACILITY")[1 * 16 + 2] = 50;
  world.Set("FACILITY", 2, "Color", 1);
  world.Set("FACILITY", 2, "Effect", "{6,1,2,1,3,1,0}");
  world.Set("NATURE", 3, "Color", 1);
  world.Set("NATURE", 3, "Effect", "{16,1,17,1,20,1,22,1,0}");
  HeroData hero = RuleWorld::Hero(10000, 80);
  // Ties the hero to nature 3, whose row was given a script above.
  hero.Nature[3] = 1;
  world.AddHero(hero);
  world.AddHero(RuleWorld::Hero(20000, -80));
  world.AddParty(RuleWorld::Party(30000, 80, 1, {10000}));
  world.AddParty(RuleWorld::Party(40000, -80, 3, {20000}));
  world.SetArea(1, "MonsterID", 1);
  // The world has to be complete by now, as the rule is made from it; what follows changes the
  // rule itself.
  Make();
  AddEveryReport(*rule);
  const HeroData* h = &Hero(10000);
  const PartyData* p = &Party(30000);
  // Every command the description shows, once.
  rule->treasures[1].Effect->assign({1,  1,  2,  1,  3,  1,  6,  1,  7,  1,  8,  9,  10, 1,  11, 1,  4, 1,  5, 1,  16,
                                     1,  17, 1,  18, 1,  19, 1,  20, 1,  21, 1,  26, 1,  22, 1,  23, 1, 24, 1, 25, 1,
                                     32, 1,  33, 1,  34, 1,  35, 1,  36, 1,  37, 1,  38, 1,  1,  39, 1, 1,  0});
  // The script was replaced after Make, so the effects are indexed here, before a builder runs. In
  // that script 8 and 9 stand alone, 38 and 39 take two values and the other commands one.
  rule->IndexEffects();
  // A new text builder belongs in this list, or its formats go unchecked.
  const std::function<void(std::string&)> builders[] = {
      [&](std::string& t) { HeroTip(*rule, t, h); },
      [&](std::string& t) { HeroQuestBonusTip(*rule, t, h); },
      [&](std::string& t) { HeroBattleBonusTip(*rule, t, h); },
      [&](std::string& t) { HeroMoraleHealBonusTip(*rule, t, h); },
      [&](std::string& t) { PartyTip(*rule, t, p); },
      [&](std::string& t) { PartyQuestKindTip(*rule, t, p); },
      [&](std::string& t) { PartyMoraleTip(*rule, t, p); },
      [&](std::string& t) { PartyMemberLimitTip(*rule, t, p); },
      [&](std::string& t) { MemberListTip(*rule, t, p->Member); },
      [&](std::string& t) { AreaTip(*rule, t, 1, 1); },
      [&](std::string& t) { AreaAlignTip(*rule, t, 1, 1); },
      [&](std::string& t) { AreaScaleTip(*rule, t, 1); },
      [&](std::string& t) { AreaSecureTip(*rule, t, 1); },
      [&](std::string& t) { AreaReliTip(*rule, t, 1); },
      [&](std::string& t) { AreaPowerTip(*rule, t, 1, 1); },
      [&](std::string& t) { MonsterTip(*rule, t, 1, 0); },
      [&](std::string& t) { ItemTip(*rule, t, 1); },
      [&](std::string& t) { MiracleTip(*rule, t, 1); },
      [&](std::string& t) { RaceTip(*rule, t, 1); },
      [&](std::string& t) { AppellationTip(*rule, t, 1); },
      [&](std::string& t) {
        // Each tip gets its own string and is then appended, because a builder may replace what
        // its string held.
        for (uint32_t id : {16u, 98u, 126u, 101u, 103u, 105u}) {
          std::string one;
          MainScreenTip(*rule, one, 1, id, 1, "");
          t += one;
        }
      },
      [&](std::string& t) {
        // Titles and lines are joined, so the formats of both are checked.
        for (const ReportEntry& e : MakeReportEntries(*rule, 1)) {
          t += e.title;
          for (const ReportLine& line : e.lines) t += line.text;
        }
      },
  };
  // By text number. A set grows past one entry when two uses of a text give it different kinds.
  std::map<int32_t, std::set<std::string>> kinds;
  for (const auto& build : builders) {
    std::string t;
    build(t);
    EchoTexts::ReadKinds(t, kinds);
  }
  const std::map<int32_t, std::string> conversions = EchoTexts::Conversions();
  // The set must hold exactly the listed kinds, so a text used in two ways fails even if one of
  // them is right. A number that is not listed makes at() throw, which fails the test too.
  for (const auto& [no, given] : kinds) EXPECT_EQ(given, std::set<std::string>{conversions.at(no)}) << "text " << no;
  // Every format the builders use was met.
  std::vector<int32_t> missing;
  for (const auto& [no, c] : conversions) {
    // The numbers the builders are expected to reach: 286 must be met, 287 need not, and 346 is
    // cut out of the last range. When a builder takes up a format outside these ranges, extend
    // them, or its absence will not be noticed.
    const bool used = (no >= 192 && no <= 193) || no == 200 || no == 205 || no == 217 || (no >= 236 && no <= 286) ||
                      (no >= 314 && no <= 383 && no != 346);
    if (used && !kinds.count(no)) missing.push_back(no);
  }
  // Comparing with an empty vector, rather than testing empty(), prints the missing numbers on
  // failure.
  EXPECT_EQ(missing, std::vector<int32_t>{});
}

}  // namespace
