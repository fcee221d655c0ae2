/*
 * Checks a loaded database of game tables, scenarios, system settings and resources against limits
 * and cross-references, and gathers what it finds as text instead of stopping at the first fault.
 * Master, Map, Scenario, System and Resource are the entry steps; each stores its file name in
 * file_, which Fault puts before every message until the next step changes it. Lookups go through
 * Need and the helpers on top of it, which report a bad record and hand back zeros, so later
 * checks still run. Map and Scenario look up areas, races, monsters and other userdb tables, so
 * those must be in the database before they run.
 */
#include "tests/data/GameDataCheck.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordDirectory.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"

namespace {
constexpr uint32_t N = ZEV_DBREC_NUMBER, S = ZEV_DBREC_STRING, A = ZEV_DBREC_NUMBERARRAY, SA = ZEV_DBREC_STRINGARRAY,
                   D = ZEV_DBREC_DIRECTORY;

// Each of these must exist as a number under userdb.EXPRULE. Master limits the values of some of
// them; for the others presence and kind are the whole check.
const char* const kRules[] = {
    "PowerScaleVar",       "PowerSecureVar",      "PowerAlignVar",     "MonsterScaleDown",     "MonsterSecureDown",
    "BaseScaleUp",         "BaseSecureUp",        "MonsterSecureVar",  "ReliPtScaleVar",       "PartyCost",
    "ChrsMaxNumVar",       "RaceCapLow",          "TieDownMin",        "TieDownMax",           "TieLeaderDeadVar",
    "HeroMakeStatusUpCnt", "HeroMakeCostBaseVar", "HeroMakeCostVar",   "HeroJobChgCost",       "HeroJobChgSkillVar",
    "HeroJobChgCrsmVar",   "HeroJobChgHPVar",     "QuestOKExp",        "QuestNGExp",           "QuestMissionAlignAdd",
    "BattleRound",         "InitiativeEffGrVal",  "SupportEffAreaVar", "InitiativeEffAreaVar", "RobEffAreaVar",
    "ForceTieVar",         "InitiativeTieVar",    "RobTieVar",         "QuestTieVar",          "HealTieVar",
    "ForceSupportVar",     "BattleWinExpVar",     "BattleLoseExpVar",  "BattleDrawExpVar",     "BattleAnniExpVar",
    "ItemMakePer",         "PartyPtVar",          "PartyPtMax",        "PartyPtCost",          "HealAreaEnemy",
    "HealAreaGray"};

// The row count is exact and includes row 0, so 48 areas are IDs 0 to 47. Arrays relies on the
// same counts for its flat tables: 8 grounds by 32 monsters make the 256 entries of
// GROUND_MONSTER.
struct TableShape {
  const char* name;
  size_t rows;
  std::vector<std::pair<const char*, uint32_t>> keys;  // after ID, Name, Color
};
const std::vector<TableShape>& Shapes() {
  static const std::vector<TableShape> shapes = {
      {"GOD", 3, {{"Align", N}, {"Holy", N}}},
      {"AREA",
       48,
       {{"Race", N},
        {"Ground", N},
        {"Link", A},
        {"TextOfsX", N},
        {"TextOfsY", N},
        {"PtWOfsX", N},
        {"PtWOfsY", N},
        {"PtBOfsX", N},
        {"PtBOfsY", N},
        {"MonsOfsX", N},
        {"MonsOfsY", N},
        {"ItemOfsX", N},
        {"ItemOfsY", N},
        {"Text", S}}},
      {"RACE",
       16,
       {{"Align", N},
        {"Religion", N},
        {"Cost", N},
        {"HPLimit", N},
        {"HPBonusMin", N},
        {"HPBonusMax", N},
        {"CrsBonusMin", N},
        {"CrsBonusMax", N},
        {"BirthAgeMin", N},
        {"BirthAgeMax", N},
        {"RetAgeMin", N},
        {"RetAgeMax", N}}},
      {"GROUND", 8, {}},
      {"ITEM", 16, {{"Type", N}, {"Effect", A}}},
      {"FACILITY", 16, {{"Effect", A}}},
      {"MONSTER", 32, {{"MaxHP", N}, {"Level", N}, {"Heal", N}, {"AtkCount", N}, {"MaxNum", N}, {"Skill", A}}},
      {"JOB", 16, {{"HPBonusMin", N}, {"HPBonusMax", N}, {"NatList", A}}},
      {"NATURE", 128, {{"Character", N}, {"Effect", A}}},
      {"SKILL", 16, {{"VsMonster", N}}},
      {"MIRACLE", 32, {{"Align", N}, {"Level", N}, {"ReliPt", N}, {"Target", N}, {"Effect", A}}},
      {"APPELLATION", 32, {{"Nature", N}, {"Effect", A}}},
  };
  return shapes;
}

// Hero passes this list to Keys with inOrder set, so the sequence and the number of entries here
// are part of the check, not just the names.
const std::vector<std::pair<const char*, uint32_t>> kHeroKeys = {
    {"ID", N},        {"Align", N},  {"Name", S},       {"Race", N},      {"Job", N},    {"HP", N},    {"MaxHP", N},
    {"Level", N},     {"Exp", N},    {"Age", N},        {"RetireAge", N}, {"Gender", N}, {"Quest", N}, {"Charisma", N},
    {"Character", N}, {"Nature", A}, {"Capability", A}, {"Skill", A},     {"Miracle", A}};
// Compared in order and in number like the hero keys: moving an entry here makes Party refuse rows
// that keep the old order.
const std::vector<std::pair<const char*, uint32_t>> kPartyKeys = {
    {"ID", N},        {"Align", N},        {"Name", S},         {"Area", N},
    {"Order", N},     {"Tie", N},          {"Member", A},       {"Item", A},
    {"Miracle", A},   {"Appellation", A},  {"Age", N},          {"BtlCount", N},
    {"KillCount", N}, {"ServiceCount", N}, {"MissionCount", N}, {"AdventureCount", N},
    {"SlayCount", A}, {"AreaMove", A},     {"Option", N}};

// Tells Script how many values follow a command, so that it finds the next one. In {4, 3, 38, 5,
// 2, 0} command 4 takes one value and 38 takes two, so commands are read at positions 0, 2 and 5.
// A number not listed here takes none.
int ArgCount(int cmd) {
  if (cmd >= 1 && cmd <= 7) return 1;
  if (cmd == 10 || cmd == 11) return 1;
  if (cmd >= 16 && cmd <= 26) return 1;
  if (cmd >= 32 && cmd <= 37) return 1;
  if (cmd == 38 || cmd == 39) return 2;
  return 0;
}

const char* const kKeywords[] = {"NUMBER", "STRING", "NUMBERARRAY", "STRINGARRAY",   "STRUCT",
                                 "ENUM",   "DEFINE", "INCLUDE",     "COMMENT_START", "COMMENT_END"};
// A text the game writes back into saves and plans must read back.
bool WriterSafe(const std::string& t) {
  // The '#' counts just as the first character, and a keyword just when it is the whole text:
  // "ENUM" is refused, "ENUMS" passes. An empty text passes too, so callers that need a name must
  // test for that themselves.
  if (t.find('"') != std::string::npos || (!t.empty() && t[0] == '#')) return false;
  for (const char* k : kKeywords)
    if (t == k) return false;
  return std::none_of(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; });
}
}  // namespace

// Messages read "file: record: what". file_ is whatever the last entry step stored, so a new entry
// step has to set it before its first check.
void GameDataCheck::Fault(const std::string& record, const std::string& what) {
  faults_.push_back(file_ + ": " + record + ": " + what);
}

// One line per fault in the order found; an empty string means none was recorded.
std::string GameDataCheck::Report() const {
  std::string r;
  for (auto& f : faults_) r += f + "\n";
  return r;
}

// The lookup passes 0 instead of the wanted kind and compares afterwards, so a record of the wrong
// kind gets its own message rather than "missing". Callers cast the result to the class of the
// kind they asked for, which is why a mismatch must return null.
ZEVDBRecord* GameDataCheck::Need(const std::string& name, uint32_t kind) {
  ZEVDBRecord* r = db_.FindRecord(name, 0, false);
  if (!r) {
    Fault(name, "missing");
    return nullptr;
  }
  if (r->kind != kind) {
    Fault(name, "of kind " + std::to_string(r->kind) + ", wanted " + std::to_string(kind));
    return nullptr;
  }
  return r;
}

// Gives 0 and false when the record is missing or of another kind. The fault is already recorded
// then, so a caller can use the result to avoid a second message about the value.
bool GameDataCheck::Num(const std::string& name, int32_t& value) {
  auto* r = static_cast<ZEVDBRecordNumber*>(Need(name, N));
  value = r ? r->value : 0;
  return r != nullptr;
}

// A bad record reads as 0 here and cannot be told from a real 0. Each call on it records the fault
// again, so one missing key may show up several times in the report.
int32_t GameDataCheck::Num(const std::string& name) {
  int32_t v = 0;
  Num(name, v);
  return v;
}

// A size of 0 accepts any length. With another size the result has exactly that many entries, cut
// or filled with zeros after the fault, so callers may index up to size - 1 without a test of
// their own.
std::vector<int32_t> GameDataCheck::Array(const std::string& name, size_t size) {
  auto* r = static_cast<ZEVDBRecordNumberArray*>(Need(name, A));
  if (!r) return std::vector<int32_t>(size, 0);
  if (size && r->size() != size) {
    Fault(name, "holds " + std::to_string(r->size()) + " entries, wanted " + std::to_string(size));
    std::vector<int32_t> v(*r);
    v.resize(size, 0);
    return v;
  }
  return *r;
}

// Both ends are allowed. A missing number is reported once by Num and not also as out of range.
void GameDataCheck::Range(const std::string& name, int32_t lo, int32_t hi) {
  int32_t v = 0;
  if (Num(name, v) && (v < lo || v > hi))
    Fault(name, "is " + std::to_string(v) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi));
}

// Names come in directory order, so the index in the result is the row's position. A wrong row
// count is reported but the rows present are still returned, and a missing table gives an empty
// list; callers must therefore look at the size before indexing.
std::vector<std::string> GameDataCheck::Rows(const std::string& table, size_t rows) {
  std::vector<std::string> names;
  auto* dir = static_cast<ZEVDBRecordDirectory*>(Need(table, D));
  if (!dir) return names;
  if (dir->size() != rows) Fault(table, "has " + std::to_string(dir->size()) + " rows, wanted " + std::to_string(rows));
  for (uint32_t no : *dir) names.push_back(db_.GetRecord(no, 0, true)->FullName());
  return names;
}

// Tells whether a row exists and has a Color other than 0, without recording faults, so the caller
// words the message. Row 0 never counts as in play, which lets callers treat ID 0 as "none". The
// test for id <= 0 comes before the cast to size_t, where a negative ID would turn into a huge
// one.
bool GameDataCheck::InPlay(const std::string& table, int32_t id) {
  auto* dir = static_cast<ZEVDBRecordDirectory*>(db_.FindRecord("userdb." + table, D, false));
  if (!dir || id <= 0 || static_cast<size_t>(id) >= dir->size()) return false;
  auto* color = db_.FindRecord(db_.GetRecord((*dir)[id], 0, true)->FullName() + ".Color", N, false);
  return color && static_cast<ZEVDBRecordNumber*>(color)->value != 0;
}

// Checks that the keys are there with the right kinds. With inOrder the row must also hold these
// keys and no others, in this sequence; without it extra keys and any order pass.
void GameDataCheck::Keys(const std::string& row, const std::vector<std::pair<const char*, uint32_t>>& keys,
                         bool inOrder) {
  for (auto& [k, kind] : keys) Need(row + "." + k, kind);
  auto* dir = static_cast<ZEVDBRecordDirectory*>(db_.FindRecord(row, D, false));
  if (!inOrder || !dir) return;
  // The loop below indexes the directory by the position in keys, so differing sizes must end
  // here.
  if (dir->size() != keys.size()) {
    Fault(row, "holds " + std::to_string(dir->size()) + " keys, wanted " + std::to_string(keys.size()));
    return;
  }
  for (size_t i = 0; i < keys.size(); ++i)
    if (db_.GetRecord((*dir)[i], 0, true)->ShortName() != keys[i].first)
      Fault(row, std::string("key ") + std::to_string(i + 1) + " is not " + keys[i].first);
}

// Walks an effect script: a command, its arguments, the next command, up to command 0. What stands
// after that 0 is not looked at. A command that is not in the allowed list is reported but still
// stepped over, so one wrong entry does not hide later ones.
void GameDataCheck::Script(const std::string& name, std::initializer_list<int> allowed) {
  std::vector<int32_t> v = Array(name);
  size_t pos = 0;
  while (pos < v.size()) {
    int cmd = v[pos];
    if (cmd == 0) return;
    // Outside this range nothing tells how many arguments follow, so the walk stops instead of
    // reading arguments as commands.
    if (cmd < 0 || cmd >= 64) {
      Fault(name, "command " + std::to_string(cmd) + " outside 0..63");
      return;
    }
    // Command 25 is accepted in every kind of script, whatever list the caller gives.
    if (cmd != 25 && std::find(allowed.begin(), allowed.end(), cmd) == allowed.end())
      Fault(name, "command " + std::to_string(cmd) + " has no effect here");
    int n = ArgCount(cmd);
    if (pos + n >= v.size()) break;
    int32_t x = v[pos + 1];
    // The checks below look at the first argument. The second one of commands 38 and 39 is left
    // unchecked.
    auto want = [&](bool ok, const std::string& what) {
      if (!ok) Fault(name, "command " + std::to_string(cmd) + " argument " + std::to_string(x) + ": " + what);
    };
    // InPlay already refuses 0 and negative IDs. The fixed upper limit still holds when the table
    // itself has too many rows.
    if (cmd == 4 || cmd == 11) want(x <= 15 && InPlay("JOB", x), "not a job in play");
    if (cmd == 7 || cmd == 38) want(x <= 31 && InPlay("MONSTER", x), "not a monster in play");
    if (cmd == 24) want(x <= 127 && InPlay("NATURE", x), "not a nature in play");
    if (cmd == 39) want(x >= 1 && x <= 47 && InPlay("AREA", x), "not an area in play");
    pos += 1 + n;
  }
  // Reached when the walk runs off the end, when an argument is cut off, and for an empty array. A
  // missing script therefore gives this message after "missing".
  Fault(name, "script not ended by command 0");
}

// Checks the rules first, then the tables, the flat arrays and the links between areas. The later
// three look up their rows for themselves, so faults found earlier do not keep them from running.
void GameDataCheck::Master(const std::string& file) {
  file_ = file;
  for (const char* k : kRules) Need(std::string("userdb.EXPRULE.") + k, N);
  auto rule = [&](const char* k) { return std::string("userdb.EXPRULE.") + k; };
  Range(rule("RaceCapLow"), 0, 100);
  Range(rule("MonsterSecureVar"), 0, 100);
  Range(rule("ItemMakePer"), 0, 100);
  Range(rule("TieLeaderDeadVar"), 0, 100);
  Range(rule("HealAreaEnemy"), 0, 100);
  Range(rule("HealAreaGray"), 0, 100);
  Range(rule("MonsterScaleDown"), 0, 99999999);
  Range(rule("MonsterSecureDown"), 0, 99999999);
  Range(rule("PartyCost"), 0, 99999999);
  Range(rule("TieDownMin"), 0, 100);
  // These rules must be at least 1, while the ones above may be 0.
  for (const char* k :
       {"ReliPtScaleVar", "ChrsMaxNumVar", "PartyPtCost", "HeroMakeStatusUpCnt", "BattleRound", "HeroJobChgHPVar"})
    Range(rule(k), 1, 99999999);
  // Equal values pass in both comparisons. A missing rule is compared as 0, so it can bring a
  // second fault here.
  if (Num(rule("TieDownMin")) > Num(rule("TieDownMax"))) Fault(rule("TieDownMax"), "below TieDownMin");
  if (Num(rule("PartyPtMax")) < Num(rule("PartyPtVar"))) Fault(rule("PartyPtMax"), "below PartyPtVar");
  Tables();
  Arrays();
  Links();
}

// First checks every table for its shape, then goes through the tables for values and for
// references to one another. The names gathered in rows serve the second part, which addresses
// rows by position.
void GameDataCheck::Tables() {
  std::map<std::string, std::vector<std::string>> rows;
  for (auto& shape : Shapes()) {
    std::string table = std::string("userdb.") + shape.name;
    rows[shape.name] = Rows(table, shape.rows);
    // The three keys shared by all tables are put in front of a copy, because the shapes are kept
    // for the whole run. Their place has no effect here, as Keys is called without inOrder.
    auto keys = shape.keys;
    keys.insert(keys.begin(), {{"ID", N}, {"Name", S}, {"Color", N}});
    for (size_t i = 0; i < rows[shape.name].size(); ++i) {
      const std::string& row = rows[shape.name][i];
      Keys(row, keys, false);
      int32_t id = 0;
      // References between tables use the ID as a position, as InPlay does. A row at position 5
      // with ID 6 would be found under 5, so the two must agree.
      if (Num(row + ".ID", id) && id != static_cast<int32_t>(i))
        Fault(row + ".ID", "is " + std::to_string(id) + " in row " + std::to_string(i));
      // Looked up without a fault of its own, since Keys has already reported a missing or wrong
      // Name.
      if (auto* name = static_cast<ZEVDBRecordString*>(db_.FindRecord(row + ".Name", S, false));
          name && !WriterSafe(*name))
        Fault(row + ".Name", "cannot be written back");
    }
  }
  // When a table is too short this falls back to the bare table name, so the check asks for a
  // record such as "GOD.Align" instead of indexing past the end of the list.
  auto row = [&](const char* t, size_t i) { return i < rows[t].size() ? rows[t][i] : std::string(t); };
  auto played = [&](const char* t, size_t i) { return InPlay(t, static_cast<int32_t>(i)); };

  // Gods: the neutral god 0, god 1 of side 1, god 2 of side 2.
  if (Num(row("GOD", 0) + ".Align") != 0) Fault(row("GOD", 0) + ".Align", "not 0");
  if (Num(row("GOD", 1) + ".Align") < 30) Fault(row("GOD", 1) + ".Align", "below 30");
  if (Num(row("GOD", 2) + ".Align") > -30) Fault(row("GOD", 2) + ".Align", "above -30");
  for (size_t g = 1; g <= 2; ++g) {
    if (!played("GOD", g)) Fault(row("GOD", g) + ".Color", "0 for a playing god");
    int32_t holy = Num(row("GOD", g) + ".Holy");
    if (holy < 1 || holy > 47 || !InPlay("AREA", holy)) Fault(row("GOD", g) + ".Holy", "not an area in play");
  }
  // Areas: every one of 1..47 on the map (the map's chips are numbered by
  // area), with race and ground in play.
  if (played("AREA", 0)) Fault(row("AREA", 0) + ".Color", "area 0 is in play");
  for (size_t a = 1; a < rows["AREA"].size(); ++a) {
    if (!played("AREA", a)) Fault(row("AREA", a) + ".Color", "0: every area 1..47 is on the map");
    int32_t race = Num(row("AREA", a) + ".Race"), ground = Num(row("AREA", a) + ".Ground");
    // Race and ground 0 are refused as well, because InPlay is false for row 0.
    if (race >= 16 || !InPlay("RACE", race)) Fault(row("AREA", a) + ".Race", "not a race in play");
    if (ground >= 8 || !InPlay("GROUND", ground)) Fault(row("AREA", a) + ".Ground", "not a ground in play");
  }
  for (size_t r = 0; r < rows["RACE"].size(); ++r) {
    const std::string& n = rows["RACE"][r];
    // Builds the key names from a stem: "HPBonus" is compared as HPBonusMin with HPBonusMax. This
    // holds for races out of play too; the checks after the continue do not.
    for (const char* pair : {"HPBonus", "CrsBonus", "BirthAge", "RetAge"})
      if (Num(n + "." + pair + "Min") > Num(n + "." + pair + "Max"))
        Fault(n + "." + pair + "Min", std::string("above ") + pair + "Max");
    if (!played("RACE", r)) continue;
    if (Num(n + ".CrsBonusMin") <= 0) Fault(n + ".CrsBonusMin", "not above 0: a leader needs charisma");
    // The oldest starting age must lie under the earliest retiring age. With BirthAgeMax 20, a
    // RetAgeMin of 20 is refused and 21 passes.
    if (Num(n + ".BirthAgeMax") >= Num(n + ".RetAgeMin")) Fault(n + ".BirthAgeMax", "not below RetAgeMin");
    if (Num(n + ".HPLimit") <= 0) Fault(n + ".HPLimit", "not above 0");
  }
  for (size_t j = 0; j < rows["JOB"].size(); ++j) {
    const std::string& n = rows["JOB"][j];
    if (Num(n + ".HPBonusMin") > Num(n + ".HPBonusMax")) Fault(n + ".HPBonusMin", "above HPBonusMax");
    std::vector<int32_t> list = Array(n + ".NatList");
    // Entries are read in threes: a nature, a value not checked here, and a percent. Seven entries
    // give the triples at 0 and 3; the one left over is not looked at.
    for (size_t t = 0; t + 2 < list.size(); t += 3)
      if (!InPlay("NATURE", list[t]) || list[t + 2] < 0 || list[t + 2] > 100)
        Fault(n + ".NatList", "triple " + std::to_string(t / 3 + 1) + " names no nature in play or no percent");
  }
  // Row 0 has to hold the lowest level of the table, though an equal level elsewhere is fine. A
  // breach is recorded against row 0 and names the monster that lies below it.
  int32_t lowest = Num(row("MONSTER", 0) + ".Level");
  for (size_t m = 0; m < rows["MONSTER"].size(); ++m) {
    const std::string& n = rows["MONSTER"][m];
    if (Num(n + ".MaxHP") <= 0) Fault(n + ".MaxHP", "not above 0");
    if (Num(n + ".AtkCount") < 1) Fault(n + ".AtkCount", "below 1");
    if (Num(n + ".MaxNum") < 1) Fault(n + ".MaxNum", "below 1");
    if (Num(n + ".Level") < 0) Fault(n + ".Level", "below 0");
    if (Num(n + ".Level") < lowest) Fault(row("MONSTER", 0) + ".Level", "above the level of " + n);
    Array(n + ".Skill", 16);
  }
  // Row 0 means "none" to the checks that refer to these tables, so its script must be the end
  // command alone.
  for (const char* t : {"NATURE", "ITEM"})
    if (Array(row(t, 0) + ".Effect") != std::vector<int32_t>{0}) Fault(row(t, 0) + ".Effect", "not {0}");
  for (auto& n : rows["NATURE"]) Script(n + ".Effect", {16, 17, 18, 19, 20, 21, 22, 23, 26});
  for (auto& n : rows["ITEM"]) {
    Script(n + ".Effect", {1, 5, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26});
    // The treasure tip names the type by text 40 + Type (40 to 42).
    Range(n + ".Type", 0, 2);
  }
  for (auto& n : rows["FACILITY"]) Script(n + ".Effect", {1, 2, 3, 4, 6});
  int jobMakers = 0, partySkills = 0;
  for (size_t f = 1; f < rows["FACILITY"].size(); ++f)
    for (int32_t x : Array(rows["FACILITY"][f] + ".Effect")) jobMakers += played("FACILITY", f) && x == 4;
  if (!jobMakers) Fault("userdb.FACILITY", "no facility lists a job: no hero can be made");
  // The skill tip shows text 387 + VsMonster: only 387 and 388 are tips.
  for (auto& n : rows["SKILL"]) Range(n + ".VsMonster", 0, 1);
  // A skill counts when it is in play and its VsMonster is 0; the bool adds 1 to the total.
  for (size_t s = 1; s < rows["SKILL"].size(); ++s)
    partySkills += played("SKILL", s) && Num(rows["SKILL"][s] + ".VsMonster") == 0;
  if (partySkills < 2) Fault("userdb.SKILL", "fewer than 2 skills in play for battles between parties");
  for (auto& n : rows["MIRACLE"]) {
    int32_t align = Num(n + ".Align"), target = Num(n + ".Target");
    // Refuses -29 to -1 and 1 to 29. An Align of 0 passes, and so does 30 or -30 and beyond.
    if (align != 0 && align > -30 && align < 30) Fault(n + ".Align", "neutral but not 0: nobody may use it");
    if (target < 0 || target > 2) Fault(n + ".Target", "not 0, 1 or 2");
    if (Num(n + ".Level") < 0 || Num(n + ".ReliPt") < 0) Fault(n, "negative Level or ReliPt");
    // The target decides which commands make sense. With a target outside 0 to 2 no list applies,
    // so the script goes unchecked until the target is put right.
    if (target == 0) Script(n + ".Effect", {1, 2, 3, 6, 7});
    if (target == 1) Script(n + ".Effect", {8, 9, 17, 18, 19, 20, 21, 22, 23, 26});
    if (target == 2) Script(n + ".Effect", {8, 10, 11, 16});
  }
  for (size_t a = 0; a < rows["APPELLATION"].size(); ++a) {
    const std::string& n = rows["APPELLATION"][a];
    Script(n + ".Effect", {32, 33, 34, 35, 36, 37, 38, 39});
    // An appellation out of play may name no nature; one in play must.
    if (played("APPELLATION", a) && !InPlay("NATURE", Num(n + ".Nature"))) Fault(n + ".Nature", "not a nature in play");
  }
  if (!InPlay("GROUND", 1)) Fault("userdb.GROUND", "no ground in play");
  // The hero making window offers every character nature in one list popup,
  // which holds 33 rows.
  int characters = 0;
  for (size_t n = 1; n < rows["NATURE"].size(); ++n)
    characters += played("NATURE", n) && Num(rows["NATURE"][n] + ".Character") != 0;
  if (characters == 0 || characters > 33) Fault("userdb.NATURE", "not 1 to 33 natures a hero's character can be");
}

void GameDataCheck::Arrays() {
  // Reads a flat table of fixed size and checks that its entries lie in 0..hi. Only the first bad
  // entry is reported, so a shifted table does not flood the report. The returned list has the
  // full size in both cases, which the index sums below rely on.
  auto weights = [&](const char* name, size_t size, int32_t hi) {
    std::vector<int32_t> v = Array(std::string("userdb.") + name, size);
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] < 0 || v[i] > hi) {
        Fault(std::string("userdb.") + name,
              "entry " + std::to_string(i) + " is " + std::to_string(v[i]) + ", outside 0.." + std::to_string(hi));
        return v;
      }
    return v;
  };
  weights("AREA_ITEM", 768, 10000);
  std::vector<int32_t> gm = weights("GROUND_MONSTER", 256, 10000);
  // A ground's monsters lie side by side: ground 2 and monster 5 share entry 2 * 32 + 5 = 69. A
  // weight in column 0 does not count as a monster, so a ground with nothing else is reported as
  // raising none.
  for (int g = 1; g < 8; ++g) {
    if (!InPlay("GROUND", g)) continue;
    bool any = false;
    for (int m = 1; m < 32; ++m)
      if (gm[g * 32 + m] > 0) {
        any = true;
        if (!InPlay("MONSTER", m))
          Fault("userdb.GROUND_MONSTER",
                "ground " + std::to_string(g) + " raises monster " + std::to_string(m) + ", not in play");
      }
    if (!any) Fault("userdb.GROUND_MONSTER", "ground " + std::to_string(g) + " raises no monster");
  }
  std::vector<int32_t> rn = weights("RACE_NATURE", 2048, 100);
  // Same layout with 128 natures to a race: race 3 and nature 7 share entry 391. A weight of 0
  // means the nature is not drawn, so it need not be in play.
  for (int r = 0; r < 16; ++r)
    for (int n = 1; n < 128; ++n)
      if (rn[r * 128 + n] && !InPlay("NATURE", n))
        Fault("userdb.RACE_NATURE",
              "race " + std::to_string(r) + " draws nature " + std::to_string(n) + ", not in play");
  weights("RACE_CAPABILITY", 256, 100);
  weights("JOB_SKILL", 256, 10);
  std::vector<int32_t> lv = Array("userdb.HERO_LV_EXP", 100);
  // Entry 0 is free, entry 1 must be above 0, and from there each must exceed the one before: 0,
  // 10, 25, 25 fails at entry 3. A list of 90 entries is filled with zeros by Array and so fails
  // at entry 90 as well.
  for (size_t l = 1; l < lv.size(); ++l)
    if (lv[l] <= 0 || (l > 1 && lv[l] <= lv[l - 1])) {
      Fault("userdb.HERO_LV_EXP", "entry " + std::to_string(l) + " not above 0 and the one before");
      break;
    }
  for (const char* list : {"userdb.HERO_NAME_MALE", "userdb.HERO_NAME_FEMALE"}) {
    auto* names = static_cast<ZEVDBRecordStringArray*>(Need(list, SA));
    if (!names) continue;
    // Without a name the list would pass the loop below untested, so an empty list needs its own
    // fault.
    if (names->empty()) Fault(list, "empty");
    // The name edit of the hero making window holds 20 bytes.
    for (auto& n : *names)
      if (!WriterSafe(n) || n.empty() || n.size() > 20) Fault(list, "name empty, too long or unsafe: " + n);
  }
}

// Checks that the links name other areas in play, that they run both ways, and that they lead from
// area 1 to all the others.
void GameDataCheck::Links() {
  std::vector<std::set<int32_t>> links(48);
  auto* dir = static_cast<ZEVDBRecordDirectory*>(db_.FindRecord("userdb.AREA", D, false));
  // The positions 1 to 47 are used as indexes below. Master has already reported a wrong row count
  // through Tables, so this returns without a message.
  if (!dir || dir->size() != 48) return;
  for (int a = 1; a < 48; ++a) {
    std::string row = db_.GetRecord((*dir)[a], 0, true)->FullName();
    // Bad entries are reported and left out, so the sets hold just 1 to 47 and can be used as
    // indexes into links. An entry given twice collapses into one.
    for (int32_t l : Array(row + ".Link")) {
      if (l < 1 || l > 47 || l == a || !InPlay("AREA", l))
        Fault(row + ".Link", "entry " + std::to_string(l) + " is no other area in play");
      else
        links[a].insert(l);
    }
  }
  // A link that runs one way is reported once, from the area that has it: with 3 naming 7 but not
  // the reverse, the message says 3-7.
  for (int a = 1; a < 48; ++a)
    for (int32_t l : links[a])
      if (!links[l].count(a))
        Fault("userdb.AREA", "link " + std::to_string(a) + "-" + std::to_string(l) + " not symmetric");
  // Spreads out from area 1 along the links. An area is queued only when it is new to seen, so
  // rings of areas do not keep the loop going.
  std::set<int32_t> seen{1};
  std::deque<int32_t> todo{1};
  while (!todo.empty()) {
    int32_t a = todo.front();
    todo.pop_front();
    for (int32_t l : links[a])
      if (seen.insert(l).second) todo.push_back(l);
  }
  // Area 0 takes no part, so the full count is 47, not 48.
  if (seen.size() != 47) Fault("userdb.AREA", "links do not join all areas");
}

// Compares the drawn map with the AREA table: each area must be drawn, its Link must equal the
// neighbours seen in the picture, and its marks must fall on it. Pixels are one byte each, row
// after row, and must number width * height. Value 0 belongs to no area.
void GameDataCheck::Map(const std::string& file, int width, int height, const std::vector<uint8_t>& pixels) {
  file_ = file;
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };
  std::vector<std::set<int32_t>> adjacent(48);
  // Holds left, top, right and bottom, with right and bottom one past the last pixel. A single
  // pixel at 3,4 gives {3, 4, 4, 5}. The start values lose against any pixel, and a right edge
  // still at 0 later means the area was not drawn.
  std::vector<std::array<int, 4>> box(48, {width, height, 0, 0});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t v = at(x, y);
      // The value is the index into box and adjacent, which have 48 entries, so the check has to
      // stop here.
      if (v > 47) {
        Fault("pixel " + std::to_string(x) + "," + std::to_string(y), "value " + std::to_string(v) + " above 47");
        return;
      }
      if (!v) continue;
      box[v] = {std::min(box[v][0], x), std::min(box[v][1], y), std::max(box[v][2], x + 1), std::max(box[v][3], y + 1)};
      // Looking right and down meets each pair of touching pixels once, so both directions are
      // entered together. Areas that touch only at a corner, or that have a pixel of value 0
      // between them, are not neighbours.
      for (auto [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}})
        if (nx < width && ny < height && at(nx, ny) && at(nx, ny) != v)
          adjacent[v].insert(at(nx, ny)), adjacent[at(nx, ny)].insert(v);
    }
  auto* dir = static_cast<ZEVDBRecordDirectory*>(db_.FindRecord("userdb.AREA", D, false));
  if (!dir || dir->size() != 48) return;
  for (int a = 1; a < 48; ++a) {
    std::string row = db_.GetRecord((*dir)[a], 0, true)->FullName();
    if (box[a][2] == 0) {
      Fault(row, "not drawn on the map");
      // The box still has its start values, so the neighbour and mark checks would have nothing
      // real to measure.
      continue;
    }
    std::vector<int32_t> link = Array(row + ".Link");
    // Compared as sets, so the order of the links does not matter. Both a link the map does not
    // show and a border without a link fail.
    if (std::set<int32_t>(link.begin(), link.end()) != adjacent[a]) Fault(row + ".Link", "not the map's neighbours");
    // A mark is centred on the chip (drawn at twice the size) and moved
    // by its offset, in screen pixels.
    int w = box[a][2] - box[a][0], h = box[a][3] - box[a][1];
    for (const char* mark : {"Text", "PtW", "PtB", "Mons", "Item"}) {
      // For a left edge at 10, a width of 6 and an offset of 4 the screen position is 20 + 6 + 4 =
      // 30, which is 10 + (6 + 4) / 2 = 15 on the map.
      int x = box[a][0] + (w + Num(row + "." + mark + "OfsX")) / 2;
      int y = box[a][1] + (h + Num(row + "." + mark + "OfsY")) / 2;
      // The limits are tested before at() reads the pixel. One fault covers both axes and is filed
      // under OfsX. Landing inside the box is not enough: the pixel itself must belong to the
      // area.
      if (x < 0 || y < 0 || x >= width || y >= height || at(x, y) != a)
        Fault(row + "." + mark + "OfsX", "places the mark outside the area");
    }
  }
}

// Finds the side of a hero or party from its ID and gives that god's Align, or 0 for neither side.
// Both ends count: with bases 10000 and 20000, 14096 belongs to side 1 and 15000 to nobody. A
// negative ID cast to unsigned becomes a very large number and also falls outside.
int32_t GameDataCheck::GodAlign(uint32_t id, uint32_t base1, uint32_t base2) {
  if (id >= base1 && id <= base1 + 4096) return Num("userdb.GOD.God01.Align");
  if (id >= base2 && id <= base2 + 4096) return Num("userdb.GOD.God02.Align");
  return 0;
}

// Checks one hero row and adds its ID to ids. The caller hands in the same list for all rows,
// which is how a repeated ID is noticed and how Party later knows which heroes exist.
void GameDataCheck::Hero(const std::string& row, std::vector<uint32_t>& ids) {
  Keys(row, kHeroKeys, true);
  uint32_t id = static_cast<uint32_t>(Num(row + ".ID"));
  int32_t want = GodAlign(id, 10000, 20000);
  if (!want) Fault(row + ".ID", "outside both sides' hero IDs");
  if (Num(row + ".Align") != want) Fault(row + ".Align", "differs from its god's Align");
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) Fault(row + ".ID", "used twice");
  ids.push_back(id);
  if (!InPlay("RACE", Num(row + ".Race")) || Num(row + ".Race") > 15) Fault(row + ".Race", "not a race in play");
  if (!InPlay("JOB", Num(row + ".Job")) || Num(row + ".Job") > 15) Fault(row + ".Job", "not a job in play");
  if (!InPlay("NATURE", Num(row + ".Character")) || Num(row + ".Character") > 127)
    Fault(row + ".Character", "not a nature in play");
  Range(row + ".Level", 1, 100);
  Range(row + ".Charisma", 0, 100);
  Range(row + ".Quest", 0, 2);
  // Zero HP is allowed, and so is HP equal to MaxHP.
  if (Num(row + ".HP") > Num(row + ".MaxHP") || Num(row + ".HP") < 0) Fault(row + ".HP", "outside 0..MaxHP");
  // The size is counted in bytes, so ten double-byte characters fill the limit. An empty name
  // passes here, unlike in the hero name lists.
  if (auto* name = static_cast<ZEVDBRecordString*>(db_.FindRecord(row + ".Name", S, false));
      name && (!WriterSafe(*name) || name->size() > 20))
    Fault(row + ".Name", "longer than the name edit's 20 bytes, or cannot be written back");
  Array(row + ".Nature", 128);
  Array(row + ".Capability", 16);
  for (int32_t s : Array(row + ".Skill", 16))
    if (s < 0 || s > 100) Fault(row + ".Skill", "value outside 0..100");
  Array(row + ".Miracle", 32);
}

// Needs heroes to be complete, so it runs after the last Hero call. members is shared by the
// parties of a scenario and grows with each one, which catches a hero in two parties or twice in
// the same one.
void GameDataCheck::Party(const std::string& row, const std::vector<uint32_t>& heroes, std::vector<uint32_t>& members) {
  Keys(row, kPartyKeys, true);
  uint32_t id = static_cast<uint32_t>(Num(row + ".ID"));
  int32_t align = GodAlign(id, 30000, 40000);
  if (!align) Fault(row + ".ID", "outside both sides' party IDs");
  if (Num(row + ".Align") != align) Fault(row + ".Align", "differs from its god's Align");
  int32_t area = Num(row + ".Area");
  // Area 0 is accepted and means the party stands in none.
  if (area != 0 && !InPlay("AREA", area)) Fault(row + ".Area", "not an area in play");
  Range(row + ".Tie", 0, 100);
  if (auto* name = static_cast<ZEVDBRecordString*>(db_.FindRecord(row + ".Name", S, false));
      name && (!WriterSafe(*name) || name->size() > 20))
    Fault(row + ".Name", "longer than the name edit's 20 bytes, or cannot be written back");
  for (int32_t m : Array(row + ".Member")) {
    // A 0 is an empty slot and may occur more than once.
    if (m == 0) continue;
    uint32_t hero = static_cast<uint32_t>(m);
    // The hero must exist in the scenario and its ID must belong to the same side as the party's.
    // If the party's own ID is on neither side, align is 0 and its members may be reported too.
    if (std::find(heroes.begin(), heroes.end(), hero) == heroes.end() || GodAlign(hero, 10000, 20000) != align)
      Fault(row + ".Member", "hero " + std::to_string(m) + " is no hero of the party's side");
    if (std::find(members.begin(), members.end(), hero) != members.end())
      Fault(row + ".Member", "hero " + std::to_string(m) + " in two parties");
    members.push_back(hero);
  }
  for (int32_t t : Array(row + ".Item"))
    if (t != 0 && (t > 15 || !InPlay("ITEM", t))) Fault(row + ".Item", "not a treasure in play");
  Array(row + ".Miracle", 32);
  Array(row + ".Appellation", 32);
  Array(row + ".SlayCount", 32);
  Array(row + ".AreaMove", 48);
}

// Checks one scenario in turn: the world record, the gods, the areas, the facilities, the miracle
// plans, the heroes and then the parties. Much of it is measured against the master tables, so a
// fault there can show up again here under the scenario's file name.
void GameDataCheck::Scenario(const std::string& file) {
  file_ = file;
  const std::string w = "userdb.SCENARIO.SCEWORLD.";
  Keys("userdb.SCENARIO.SCEWORLD",
       {{"Type", N},
        {"Version", N},
        {"Name", S},
        {"Comment", S},
        {"Power", N},
        {"Turn", N},
        {"Phase", N},
        {"MaxTurn", N}},
       false);
  Range(w + "Power", -99, 99);
  // Equal ends pin the value: a scenario starts at turn 1 and phase 0.
  Range(w + "Turn", 1, 1);
  Range(w + "Phase", 0, 0);
  if (Num(w + "MaxTurn") < Num(w + "Turn")) Fault(w + "MaxTurn", "below Turn");
  for (const char* t : {"Name", "Comment"})
    if (auto* s = static_cast<ZEVDBRecordString*>(db_.FindRecord(w + t, S, false)); s && !WriterSafe(*s))
      Fault(w + t, "cannot be written back");

  std::vector<std::string> gods = Rows("userdb.SCENARIO.SCE_GOD", 3);
  // The highest starting level of all the god rows, row 0 included, since a miracle in reach of
  // any of them counts below.
  int32_t topLevel = 0;
  for (auto& g : gods) {
    Keys(g, {{"ReliPt", N}, {"Level", N}, {"PartyPt", N}}, true);
    Range(g + ".Level", 1, 100);
    topLevel = std::max(topLevel, Num(g + ".Level"));
  }
  // The computer player gives up making heroes once a Power miracle is
  // within its god's level, so none may be at the start.
  auto* miracles = static_cast<ZEVDBRecordDirectory*>(db_.FindRecord("userdb.MIRACLE", D, false));
  for (size_t m = 1; miracles && m < miracles->size(); ++m) {
    std::string row = db_.GetRecord((*miracles)[m], 0, true)->FullName();
    std::vector<int32_t> e = Array(row + ".Effect");
    // Looks at the first command of the effect, which must be 1 with something after it. With a
    // top level of 3, such a miracle at level 3 is a fault and one at level 4 is not.
    if (InPlay("MIRACLE", static_cast<int32_t>(m)) && e.size() > 1 && e[0] == 1 && Num(row + ".Level") <= topLevel)
      Fault(row + ".Level", "a Power miracle within a god's starting Level");
  }

  std::vector<std::string> areas = Rows("userdb.SCENARIO.SCE_AREA", 48);
  // Each playing god starts with land of its side (a party forms only
  // there), holding its holy area, and can pay for a first hero.
  for (size_t g = 1; g <= 2 && g < gods.size() && areas.size() == 48; ++g) {
    std::string god = "userdb.GOD.God0" + std::to_string(g);
    int32_t holy = Num(god + ".Holy");
    auto side = [](int32_t align) { return align >= 30 ? 1 : align <= -30 ? 2 : 0; };
    if (holy >= 1 && holy <= 47 && side(Num(areas[holy] + ".Align")) != static_cast<int>(g))
      Fault(areas[holy] + ".Align", "the holy area of god " + std::to_string(g) + " is not of its side");
    int32_t cheapest = 0;
    for (int r = 1; r < 16; ++r) {
      // Row names end in two digits, so 3 becomes Race03 and 12 becomes Race12.
      std::string race = "userdb.RACE.Race" + std::string(r < 10 ? "0" : "") + std::to_string(r);
      if (InPlay("RACE", r) && (!cheapest || Num(race + ".Cost") < cheapest)) cheapest = Num(race + ".Cost");
    }
    // The rule is a percentage of the cheapest race's Cost. It multiplies before dividing so that
    // no part is lost early: 255 at 50 percent gives 12750 / 100 = 127, rounded down.
    int32_t cost = cheapest * Num("userdb.EXPRULE.HeroMakeCostBaseVar") / 100;
    if (Num(gods[g] + ".ReliPt") < cost)
      Fault(gods[g] + ".ReliPt", "below the cost of a first hero (" + std::to_string(cost) + ")");
  }
  // Lives across the loop over the areas, because a treasure may be placed once in the whole
  // scenario.
  std::set<int32_t> treasures;
  for (size_t a = 0; a < areas.size(); ++a) {
    const std::string& n = areas[a];
    Keys(n, {{"Align", N}, {"Scale", N}, {"Secure", N}, {"Item", N}, {"MonsterID", N}, {"MonsterHP", N}}, true);
    // Area 0 must keep an Align of 0; the others may use the full range.
    Range(n + ".Align", a == 0 ? 0 : -100, a == 0 ? 0 : 100);
    Range(n + ".Scale", 0, 99999999);
    Range(n + ".Secure", 0, 100);
    int32_t item = Num(n + ".Item"), monster = Num(n + ".MonsterID"), hp = Num(n + ".MonsterHP");
    // The order matters: insert runs last, so just treasures in play enter the set, and its second
    // member is false when the item was already there.
    if (item && (item > 15 || !InPlay("ITEM", item) || !treasures.insert(item).second))
      Fault(n + ".Item", "not a treasure in play, or placed twice");
    if (monster && (monster > 31 || !InPlay("MONSTER", monster))) Fault(n + ".MonsterID", "not a monster in play");
    // Without a monster the limit is 0, so MonsterHP must be 0 as well. With one it must lie in
    // 1..MaxHP.
    int32_t maxHp = monster ? Num("userdb.MONSTER." + std::string("Monster") + (monster < 10 ? "0" : "") +
                                  std::to_string(monster) + ".MaxHP")
                            : 0;
    if (hp < 0 || hp > maxHp || (monster && hp == 0)) Fault(n + ".MonsterHP", "outside 1..MaxHP of its monster");
  }
  const std::string s = "userdb.SCENARIO.";
  std::vector<int32_t> facilities = Array(s + "SCE_AREA_FACILITY", 768);
  bool sideMakes[3] = {false, false, false};
  for (size_t i = 0; i < facilities.size(); ++i) {
    int32_t v = facilities[i];
    // Each area has 16 entries in a row, one for each facility: entry 35 is area 2, facility 3.
    int area = static_cast<int>(i / 16), f = static_cast<int>(i % 16);
    // 999 is skipped before the range test. An entry for area 0, for facility 0 or for a facility
    // not in play passes with no other value; even an alignment of 0 is refused there.
    if (v == 999) continue;
    if (v < -100 || v > 100 || area == 0 || f == 0 || !InPlay("FACILITY", f)) {
      Fault(s + "SCE_AREA_FACILITY", "entry " + std::to_string(i) + " is no facility alignment");
      continue;
    }
    // Slot 0 of sideMakes collects the neutral facilities, which help neither side in the test
    // after the loop.
    int side = v >= 30 ? 1 : v <= -30 ? 2 : 0;
    std::string frow = "userdb.FACILITY.Facility" + std::string(f < 10 ? "0" : "") + std::to_string(f);
    for (int32_t x : Array(frow + ".Effect")) sideMakes[side] |= x == 4;
  }
  if (!sideMakes[1] || !sideMakes[2]) Fault(s + "SCE_AREA_FACILITY", "a side has no facility that lists a job");
  Array(s + "SCE_FACILITY_PRI_W", 768);
  Array(s + "SCE_FACILITY_PRI_B", 768);
  for (const char* m : {"SCE_MIRACLE_W", "SCE_MIRACLE_B"}) {
    std::vector<int32_t> v = Array(s + m, 1536);
    // One fault stands for the whole table, however many entries are set.
    if (std::any_of(v.begin(), v.end(), [](int32_t x) { return x != 0; }))
      Fault(s + m, "a miracle planned at the start");
  }
  std::vector<uint32_t> heroes, members;
  auto* hd = static_cast<ZEVDBRecordDirectory*>(Need(s + "SCE_HERO", D));
  // All heroes come before the first party, because Party looks its members up in the list filled
  // here. The directory must exist but may be empty.
  for (size_t i = 0; hd && i < hd->size(); ++i) Hero(db_.GetRecord((*hd)[i], 0, true)->FullName(), heroes);
  auto* pd = static_cast<ZEVDBRecordDirectory*>(Need(s + "SCE_PARTY", D));
  std::vector<uint32_t> parties;
  for (size_t i = 0; pd && i < pd->size(); ++i) {
    std::string row = db_.GetRecord((*pd)[i], 0, true)->FullName();
    Party(row, heroes, members);
    uint32_t id = static_cast<uint32_t>(Num(row + ".ID"));
    // The ID is compared before it is added, otherwise each party would clash with itself.
    if (std::find(parties.begin(), parties.end(), id) != parties.end()) Fault(row + ".ID", "used twice");
    parties.push_back(id);
  }
}

// Checks the window, graphics and network settings. Extra keys are accepted, as the order is not
// asked for.
void GameDataCheck::System(const std::string& file) {
  file_ = file;
  Keys("systemdb.Window",
       {{"XPosi", N}, {"YPosi", N}, {"Width", N}, {"Height", N}, {"FullScreen", N}, {"Caption", S}, {"ClassName", S}},
       false);
  Keys("systemdb.Graphic",
       {{"VSyncWait", N}, {"HALEnable", N}, {"HVPEnable", N}, {"ColorFormat", N}, {"OutputCaps", N}}, false);
  Need("systemdb.Network.Port", N);
  int32_t w = Num("systemdb.Window.Width"), h = Num("systemdb.Window.Height");
  // Width and height are judged as a pair, so 800 by 768 fails although both numbers occur.
  if (!((w == 800 && h == 600) || (w == 1024 && h == 768)))
    Fault("systemdb.Window.Width", "neither 800x600 nor 1024x768");
  if (Num("systemdb.Window.FullScreen") != 0) Fault("systemdb.Window.FullScreen", "not windowed");
}

// Checks the sounds and the texts. The Sound directory may be absent without a fault, since it is
// looked up directly; the Text list goes through Need and must be there.
void GameDataCheck::Resource(const std::string& file) {
  file_ = file;
  if (auto* sounds = static_cast<ZEVDBRecordDirectory*>(db_.FindRecord("resourcedb.Sound", D, false))) {
    if (sounds->size() < 4) Fault("resourcedb.Sound", "fewer than the 4 sounds the game plays");
    for (uint32_t no : *sounds) {
      std::string row = db_.GetRecord(no, 0, true)->FullName();
      Keys(row, {{"Load", N}, {"FileName", S}}, false);
    }
  }
  auto* texts = static_cast<ZEVDBRecordStringArray*>(Need("resourcedb.Text", SA));
  if (!texts) return;
  // Texts used as formats hold exactly the conversions their users pass
  // (text n is entry n - 1: text 0 is built in).
  const std::pair<int, const char*> formats[] = {{134, "s"}, {181, "d"}, {182, "ss"}, {183, "s"},
                                                 {184, "s"}, {185, "s"}, {186, ""},   {187, "d"},
                                                 {188, "d"}, {189, "d"}, {287, ""},   {390, "dddd"}};
  for (auto [n, want] : formats) {
    // Text n sits at n - 1, so a list of exactly n entries is long enough.
    if (static_cast<size_t>(n) > texts->size()) {
      Fault("resourcedb.Text", "no text " + std::to_string(n));
      continue;
    }
    const std::string& t = (*texts)[n - 1];
    // Collects the conversion letters in the order they appear: "%3d / %s" gives "ds". The order
    // counts, because the arguments are passed in a fixed sequence.
    std::string got;
    for (size_t i = 0; i < t.size(); ++i) {
      if (static_cast<unsigned char>(t[i]) >= 0x81) {  // a double-byte pair
        // Together with the step of the loop this passes both bytes, so the second one is not read
        // as a character of its own.
        ++i;
        continue;
      }
      if (t[i] != '%') continue;
      // Steps over flags and width, so "%-5d" counts as "d". A precision is not skipped: "%.2f"
      // gives ".", which matches none of the wanted lists.
      size_t j = i + 1;
      while (j < t.size() && std::string("-+ #0123456789").find(t[j]) != std::string::npos) ++j;
      // A '%' at the very end gives '?', and "%%" gives '%'. Neither occurs in a wanted list, so
      // these texts cannot hold a literal percent sign in either form.
      got += j < t.size() ? t[j] : '?';
      i = j;
    }
    if (got != want)
      Fault("resourcedb.Text", "text " + std::to_string(n) + " converts '" + got + "', its users pass '" + want + "'");
  }
}
