#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVRandom.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordDirectory.h"
#include "game/rules/AlignSide.h"
#include "game/rules/MiracleRec.h"
#include "game/rules/RecordBind.h"
#include "game/rules/Report.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhases.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/support/ScopedEngine.h"
#include "tests/support/TestGameDir.h"

// Whole games on the shipped data, both gods planned by a simple scripted
// planner: the game reaches its end, the world stays consistent after every
// start of turn, and the same seeds give the same game.
namespace {

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

// Makes a hero when the god can, forms a party of its free heroes on a
// side area, moves every party it may to a neighbouring area, uses an area
// miracle on its holy area when it can, and commits.
void Plan(Rule& rule, int32_t god, int32_t turn) {
  GodRec& g = rule.GetGod(god);
  for (uint32_t key : g.JobFilter) {
    const int32_t job = static_cast<int32_t>(key >> 16);
    const int32_t race = static_cast<int32_t>(key & 0xFFFF);
    if (!rule.CanMakeHero(god, race)) continue;
    const int32_t character = rule.characterNatures.empty() ? 0 : static_cast<int32_t>(rule.characterNatures[0]);
    rule.MakeHero(god, "hero", race, job, turn % 2, turn % 3, character);
    break;
  }

  std::vector<uint32_t> free;
  for (const auto& h : rule.heroes)
    if (h->Align == g.Align->value && h->HP > 0 && h->PartyId == 0 && free.size() < 3) free.push_back(h->ID);
  if (free.size() >= 2) {
    std::vector<int32_t> areas;
    rule.ListValidAreas(areas);
    for (int32_t a : areas)
      if (rule.CanMakeParty(god, a)) {
        rule.MakeParty(god, a, "party", free);
        break;
      }
  }

  for (size_t i = 0; i < rule.parties.size(); ++i) {
    PartyData& p = *rule.parties[i];
    if (p.Member.empty() || p.Area == 0 || !rule.CanMoveParty(god, p)) continue;
    const std::vector<int32_t>& links = *rule.GetArea(p.Area).Link;
    const int32_t to = links[static_cast<size_t>(turn + static_cast<int32_t>(i)) % links.size()];
    if (to > 0 && rule.GetArea(to).InPlay()) rule.MoveParty(p.ID, to);
  }
  for (int32_t m = 1; m < static_cast<int32_t>(rule.miracles.size()) && m < 32; ++m)
    if (rule.miracles[m].InPlay() && rule.miracles[m].Target->value == 0 && rule.CanUseMiracle(god, m)) {
      rule.UseMiracleOnArea(god, m, g.Holy->value);
      break;
    }
  g.PlanDone = 1;
}

void CheckWorld(Rule& rule) {
  EXPECT_LE(std::abs(World().Power->value), 100);
  for (int32_t g = 1; g <= 2; ++g) {
    const GodRec& god = rule.GetGod(g);
    EXPECT_LE(std::abs(god.ReliPt->value), 99999999);
    EXPECT_GE(god.Level->value, 0);
    EXPECT_LE(god.Level->value, 100);
    EXPECT_GE(god.PartyPt->value, 0);
    EXPECT_LE(god.PartyPt->value, rule.GetPartyPtMax(g));
  }
  std::set<uint32_t> treasures;
  std::map<uint32_t, uint32_t> memberOf;
  for (int32_t a = 1; a < 48; ++a) {
    AreaRec& area = rule.GetArea(a);
    if (!area.InPlay()) continue;
    EXPECT_LE(std::abs(area.Align->value), 100);
    EXPECT_GE(area.Secure->value, 0);
    EXPECT_LE(area.Secure->value, 100);
    EXPECT_GE(area.Scale->value, 0);
    if (area.Item->value != 0) {
      EXPECT_TRUE(treasures.insert(static_cast<uint32_t>(area.Item->value)).second);
    }
    for (uint32_t id : area.PartyIds) EXPECT_EQ(rule.FindParty(id)->Area, a);
  }
  std::set<uint32_t> ids;
  for (const auto& p : rule.parties) {
    EXPECT_TRUE(ids.insert(p->ID).second) << p->ID;
    EXPECT_GE(p->Tie, 0);
    EXPECT_LE(p->Tie, 100);
    if (p->Member.empty()) {
      EXPECT_EQ(p->Area, 0);
    }
    if (p->Area != 0) {
      const auto& listed = rule.GetArea(p->Area).PartyIds;
      EXPECT_EQ(std::count(listed.begin(), listed.end(), p->ID), 1) << p->ID;
    }
    for (uint32_t t : p->Item) EXPECT_TRUE(treasures.insert(t).second) << "treasure " << t;
    for (uint32_t m : p->Member) EXPECT_TRUE(memberOf.emplace(m, p->ID).second) << "hero " << m;
  }
  for (const auto& h : rule.heroes) {
    EXPECT_TRUE(ids.insert(h->ID).second) << h->ID;
    EXPECT_GE(h->Level, 1);
    EXPECT_LE(h->Level, 100);
    EXPECT_GE(h->Exp, 0);
    EXPECT_GE(h->HP, 0);
    if (h->HP > 0) {
      EXPECT_LE(h->HP, std::max(h->MaxHP, 1));
      const auto it = memberOf.find(h->ID);
      EXPECT_EQ(h->PartyId, it == memberOf.end() ? 0u : it->second) << h->ID;
    }
  }
}

// The state both machines must agree on: the scenario tree, the heroes and
// parties with their derived values, and the reports.
std::string Snapshot(Rule& rule) {
  std::ostringstream out;
  out << ZEVDBMng::GetInstance().DumpTextString("userdb.SCENARIO");
  for (const auto& h : rule.heroes) {
    out << h->ID << ' ' << h->Align << ' ' << h->HP << '/' << h->MaxHP << ' ' << h->Level << ' ' << h->Exp << ' '
        << h->Age << ' ' << h->PartyId << ' ' << h->Charisma;
    for (int32_t v : h->Skill) out << ',' << v;
    for (int32_t v : h->Nature) out << v;
    out << '\n';
  }
  for (const auto& p : rule.parties) {
    out << p->ID << ' ' << p->Area << ' ' << p->Tie << ' ' << p->Order << ' ' << p->BtlCount << ' ' << p->KillCount
        << ' ' << p->MemberLimit;
    for (uint32_t m : p->Member) out << ',' << m;
    for (uint32_t t : p->Item) out << ';' << t;
    out << '\n';
  }
  for (const auto& r : rule.report->Records()) out << r->ID << ':' << r->Type << ' ';
  return out.str();
}

struct GameLog {
  std::vector<std::string> turns;
  int32_t lastTurn = 0;
  std::map<int32_t, int> records;  // report records seen, by type
};

std::unique_ptr<Rule> StartGame(const std::string& scenarioFile) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  db.DeleteTreeIfThere("userdb");
  db.ParseFile(TestGameDir() + "/DATA/data.zdb", "userdb");
  db.ParseFile(scenarioFile, "userdb");
  ZEVAppDBAcs::GetInstance().LoadRecords();
  auto rule = std::make_unique<Rule>();
  rule->InitScenario();
  return rule;
}

// Steps the game until it ends, or until the start of turn `stop`; a
// snapshot at every planning phase.
void Play(Rule& rule, uint32_t seed, GameLog& log, int32_t stop = 1 << 30) {
  const int32_t cap = (World().MaxTurn->value - World().Turn->value + 1) * 4 + 2;
  for (int32_t step = 0; step < cap && World().Phase->value != PhaseGameOver; ++step) {
    const int32_t phase = World().Phase->value;
    if (phase == PhaseStartTurn && World().Turn->value >= stop) return;
    if (phase == PhasePlanning) {
      Plan(rule, 1, World().Turn->value);
      Plan(rule, 2, World().Turn->value);
    }
    if (phase == PhaseResolution) ZEVRandom::Seed(seed + static_cast<uint32_t>(World().Turn->value));
    if (rule.Step() == 0) continue;
    for (const auto& r : rule.report->Records()) log.records[r->Type] += 1;
    if (World().Phase->value == PhasePlanning) {
      CheckWorld(rule);
      log.turns.push_back(Snapshot(rule));
    }
  }
  log.lastTurn = World().Turn->value;
}

GameLog PlayGame(const std::string& scenario, uint32_t seed) {
  std::unique_ptr<Rule> rule = StartGame(TestGameDir() + "/SCENARIO/" + scenario);
  ZEVRandom::Seed(seed);
  GameLog log;
  Play(*rule, seed, log);
  EXPECT_EQ(World().Phase->value, PhaseGameOver) << "the game did not end";
  EXPECT_LE(log.lastTurn, World().MaxTurn->value);
  return log;
}

// Writes the heroes and parties into the scenario (their directories kept,
// the children replaced) and the scenario into a file, as a save does.
std::string SaveGame(Rule& rule) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  for (const char* dir : {"userdb.SCENARIO.SCE_HERO", "userdb.SCENARIO.SCE_PARTY"}) {
    std::vector<std::string> children;
    for (uint32_t no : *db.FindRecordAs<ZEVDBRecordDirectory>(dir))
      children.push_back(db.GetRecord(no, 0, true)->FullName());
    for (const std::string& child : children) db.DeleteRecord(child, true);
  }
  for (const auto& h : rule.heroes) HeroBind::Save(StrFormat("userdb.SCENARIO.SCE_HERO.Hero_%d", h->ID), *h);
  for (const auto& p : rule.parties) PartyBind::Save(StrFormat("userdb.SCENARIO.SCE_PARTY.Party_%d", p->ID), *p);
  const std::string file = "save_test.zdb";
  db.DumpText(file, "userdb.SCENARIO");
  return file;
}

TEST(GameRunTest, ShippedScenarioPlaysToTheEndTheSameWayTwice) {
  ScopedEngine engine;
  const GameLog first = PlayGame("sce_01.zdb", 4242);
  ASSERT_FALSE(HasFailure());
  const GameLog again = PlayGame("sce_01.zdb", 4242);
  ASSERT_EQ(first.turns.size(), again.turns.size());
  for (size_t t = 0; t < first.turns.size(); ++t) ASSERT_EQ(first.turns[t], again.turns[t]) << "turn " << t + 1;
  // The run is worth something only when the mechanisms happened.
  EXPECT_GT(first.records.count(Report::BtlParty) + first.records.count(Report::BtlMonster), 0u);
  EXPECT_GT(first.records.count(Report::HeroLevelUp), 0u);

  const GameLog other = PlayGame("sce_01.zdb", 777);
  EXPECT_NE(first.turns.back(), other.turns.back());
}

// Everything a later turn depends on is in the saved scenario: a game saved
// at a start of turn and loaded again goes on exactly as the original.
TEST(GameRunTest, ASavedGameGoesOnAsTheGameItCameFrom) {
  ScopedEngine engine;
  const uint32_t seed = 31;
  std::unique_ptr<Rule> rule = StartGame(TestGameDir() + "/SCENARIO/sce_01.zdb");
  ZEVRandom::Seed(seed);
  GameLog before;
  Play(*rule, seed, before, 8);
  ASSERT_EQ(World().Phase->value, PhaseStartTurn);
  const std::string save = SaveGame(*rule);
  const uint32_t state = ZEVRandom::GetState();
  GameLog original;
  Play(*rule, seed, original, 16);

  rule = StartGame(save);
  ZEVRandom::SetState(state);
  GameLog reloaded;
  Play(*rule, seed, reloaded, 16);
  ASSERT_EQ(original.turns.size(), reloaded.turns.size());
  ASSERT_GT(original.turns.size(), 2u);
  // The first start of turn differs only in the numbers of its report
  // records (the original still holds the last resolution's).
  for (size_t t = 1; t < original.turns.size(); ++t)
    ASSERT_EQ(original.turns[t], reloaded.turns[t]) << "turn " << t + 8;
}

// Two processes, each the machine of one god: each plans its own god, they
// swap their plans as the plan text, merge the other's and resolve from the
// same seed. After every start of turn both must hold the same world.
bool WaitReadable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 60000) == 1;  // a minute for the other machine
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, at, size);
    if (n <= 0) return false;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t size) {
  char* at = static_cast<char*>(data);
  while (size > 0) {
    if (!WaitReadable(fd)) return false;
    const ssize_t n = read(fd, at, size);
    if (n <= 0) return false;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool SendText(int fd, const std::string& text) {
  const uint64_t size = text.size();
  return WriteAll(fd, &size, sizeof size) && WriteAll(fd, text.data(), text.size());
}

bool ReceiveText(int fd, std::string& text) {
  uint64_t size = 0;
  if (!ReadAll(fd, &size, sizeof size) || size > (64u << 20)) return false;
  text.resize(size);
  return ReadAll(fd, text.data(), size);
}

// One machine's game: the digest of the world at every planning phase, or
// an empty list when the exchange failed.
std::vector<size_t> PlayMachine(Rule& rule, int32_t own, int in, int out, uint32_t seed) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  const int32_t peer = own == 1 ? 2 : 1;
  std::string received;
  std::vector<size_t> digests;
  const int32_t cap = (World().MaxTurn->value - World().Turn->value + 1) * 4 + 2;
  for (int32_t step = 0; step < cap && World().Phase->value != PhaseGameOver; ++step) {
    const int32_t phase = World().Phase->value;
    if (phase == PhasePlanning && rule.GetGod(own).PlanDone == 0) {
      Plan(rule, own, World().Turn->value);
      rule.WritePlan(own);
      const std::string plan = db.DumpTextString("send");
      db.DeleteRecord("send", false);
      // One sends first, the other receives first: a plan larger than
      // the pipe must not leave both writing.
      const bool swapped = own == 1 ? SendText(out, plan) && ReceiveText(in, received)
                                    : ReceiveText(in, received) && SendText(out, plan);
      if (!swapped) return {};
      rule.GetGod(peer).PlanDone = 1;
    }
    if (phase == PhaseResolution) {
      const std::string file = StrFormat("recv_%d.zdb", own);
      std::ofstream(file, std::ios::binary) << received;
      db.ParseFile(file, "");
      rule.MergePlan(peer);
      db.DeleteRecord("send", false);
      ZEVRandom::Seed(seed + static_cast<uint32_t>(World().Turn->value));
    }
    if (rule.Step() != 0 && World().Phase->value == PhasePlanning)
      digests.push_back(std::hash<std::string>()(Snapshot(rule)));
  }
  return digests;
}

TEST(GameRunTest, TwoMachinesPlayingOneGodEachKeepTheSameWorld) {
  ScopedEngine engine;
  std::unique_ptr<Rule> rule = StartGame(TestGameDir() + "/SCENARIO/sce_01.zdb");
  ZEVRandom::Seed(5);  // the start seed the host sends at set-up
  int toChild[2];
  int toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The second machine: its digests go back through the pipe.
    int code = 1;
    try {
      const std::vector<size_t> digests = PlayMachine(*rule, 2, toChild[0], toParent[1], 7);
      std::string text;
      for (size_t d : digests) text += std::to_string(d) + "\n";
      code = !digests.empty() && SendText(toParent[1], text) ? 0 : 1;
    } catch (...) {
    }
    _exit(code);
  }
  const std::vector<size_t> mine = PlayMachine(*rule, 1, toParent[0], toChild[1], 7);
  std::string theirs;
  const bool got = ReceiveText(toParent[0], theirs);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_FALSE(mine.empty());
  ASSERT_TRUE(got);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::string text;
  for (size_t d : mine) text += std::to_string(d) + "\n";
  EXPECT_EQ(text, theirs);
  EXPECT_EQ(World().Phase->value, PhaseGameOver);
}

TEST(GameRunTest, EveryShippedScenarioPlaysToTheEnd) {
  ScopedEngine engine;
  for (const char* scenario : {"sce_02.zdb", "sce_03.zdb"}) {
    SCOPED_TRACE(scenario);
    const GameLog log = PlayGame(scenario, 99);
    EXPECT_FALSE(log.turns.empty());
  }
}

}  // namespace
