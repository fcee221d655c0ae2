/*
 * Turns one sectioned source into the SCENARIO structure, each writer reading its own section and
 * checking it as it writes. Values that the source leaves out are taken from the master data, such
 * as a monster's hit points, a hero's experience or a side's alignment. The `master` object is
 * held by reference and must outlive this one. A failed check throws midway, so `out` may then
 * hold a partly written structure.
 */
#include "ScenarioData.h"

#include <map>
#include <set>
#include <stdexcept>

namespace {
const char* const kWorldKeys[] = {"Type", "Version", "Name", "Comment", "Power", "Turn", "Phase", "MaxTurn"};

// Two quote characters stand for an empty text, since Tsv can't deliver an empty cell.
std::string Text(const std::string& cell) { return cell == "\"\"" ? std::string() : cell; }
}  // namespace

ScenarioData::ScenarioData(const std::string& path, const MasterData& master) : file_(path), master_(master) {}

void ScenarioData::Write(ZdbText& out) const {
  out.BeginStruct("SCENARIO");
  WriteWorld(out);
  WriteGods(out);
  WriteAreas(out);
  WriteHeroes(out);
  WriteParties(out);
  WriteArrays(out);
  out.EndStruct();
}

void ScenarioData::WriteWorld(ZdbText& out) const {
  // Name and MaxTurn have no default here, so a source without them fails in the loop below.
  std::map<std::string, std::string> values = {{"Type", "0"},  {"Version", "100"}, {"Comment", ""},
                                               {"Power", "0"}, {"Turn", "1"},      {"Phase", "0"}};
  for (auto& row : file_.Get("world").rows) {
    if (row.cells.size() != 2) file_.Fail(row.line, "want: key, value");
    values[row.cells[0]] = row.cells[1];
  }
  out.BeginStruct("SCEWORLD");
  // Walking kWorldKeys fixes the order of the output, whatever the order of the source's rows.
  for (const char* k : kWorldKeys) {
    if (!values.count(k)) file_.Fail(0, std::string("world value missing: ") + k);
    std::string key = k;
    if (key == "Name" || key == "Comment") {
      out.String(k, Text(values[k]));
    } else {
      bool ok = false;
      long v = Tsv::ParseNumber(values[k], ok);
      if (!ok) file_.Fail(0, "world value " + key + " is not a number");
      out.Number(k, v);
    }
  }
  out.EndStruct();
}

void ScenarioData::WriteGods(ZdbText& out) const {
  const auto& rows = file_.Get("gods").rows;
  // A god's row position serves as its ID in the output, so the rows must be complete and in
  // order; the check in the loop also catches a doubled or skipped ID.
  if (static_cast<int>(rows.size()) != master_.Rows("GOD")) file_.Fail(0, "one [gods] row per god");
  out.BeginStruct("SCE_GOD");
  for (size_t i = 0; i < rows.size(); ++i) {
    if (Tsv::Number(file_, rows[i], 0) != static_cast<long>(i)) file_.Fail(rows[i].line, "gods in ID order");
    out.BeginStruct("God" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    out.Number("ReliPt", Tsv::Number(file_, rows[i], 1));
    out.Number("Level", Tsv::Number(file_, rows[i], 2));
    out.Number("PartyPt", Tsv::Number(file_, rows[i], 3));
    out.EndStruct();
  }
  out.EndStruct();
}

void ScenarioData::WriteAreas(ZdbText& out) const {
  const auto& s = file_.Get("areas");
  int count = master_.Rows("AREA");
  // Six values per area, in the order of `keys` below. Area 0 is written too but keeps its zeros,
  // as neither the default nor a row can reach it.
  std::vector<std::vector<long>> areas(count, std::vector<long>(6, 0));
  if (auto it = s.directives.find("default"); it != s.directives.end())
    for (int a = 1; a < count; ++a)
      for (size_t k = 0; k < 3; ++k) areas[a][k] = Tsv::Number(file_, it->second, k);
  for (auto& row : s.rows) {
    std::vector<long> ids = Tsv::Numbers(file_, row, 0);
    for (long id : ids) {
      if (id < 1 || id >= count) file_.Fail(row.line, "area ID out of range");
      // A short row changes just the columns it has: an ID list followed by two values sets Align
      // and Scale and leaves the rest as they were.
      for (size_t k = 0; k < 5 && k + 1 < row.cells.size(); ++k) areas[id][k] = Tsv::Number(file_, row, k + 1);
      long monster = areas[id][4];
      if (monster < 0 || monster >= master_.Rows("MONSTER")) file_.Fail(row.line, "monster out of the table");
      // The hit points are derived from the monster's MaxHP and can't be set in the source.
      // Monster 0 means none and gets 0.
      areas[id][5] = monster ? master_.Value("MONSTER", monster, "MaxHP") : 0;
    }
  }
  out.BeginStruct("SCE_AREA");
  for (int a = 0; a < count; ++a) {
    out.BeginStruct("Area" + std::string(a < 10 ? "0" : "") + std::to_string(a));
    const char* keys[] = {"Align", "Scale", "Secure", "Item", "MonsterID", "MonsterHP"};
    for (size_t k = 0; k < 6; ++k) out.Number(keys[k], areas[a][k]);
    out.EndStruct();
  }
  out.EndStruct();
}

// Both ends of a god's range are included, from the base to the base plus kPoolSpan. God 0 is
// skipped. Fail does not return, so the loop needs no value after it.
long ScenarioData::SideAlign(const Tsv::Row& row, long id, const uint32_t (&bases)[kGodCount]) const {
  for (int god = 1; god < kGodCount; ++god)
    if (id >= long(bases[god]) && id <= long(bases[god] + kPoolSpan)) return master_.GodAlign(god);
  file_.Fail(row.line, "ID " + std::to_string(id) + " lies in neither side's range");
}

void ScenarioData::WriteHeroes(ZdbText& out) const {
  out.BeginStruct("SCE_HERO");
  if (file_.Has("heroes"))
    for (auto& row : file_.Get("heroes").rows) {
      // ID Name Race Job Level Gender Quest Charisma Character Age RetireAge MaxHP Natures Skills
      if (row.cells.size() != 14) file_.Fail(row.line, "a hero has 14 columns");
      long id = Tsv::Number(file_, row, 0);
      long race = Tsv::Number(file_, row, 2), level = Tsv::Number(file_, row, 4);
      long maxHp = Tsv::Number(file_, row, 11);
      const auto& lvExp = master_.Array("HERO_LV_EXP");
      // The level indexes HERO_LV_EXP further down, so it has to be checked first; the array's
      // length sets the highest level.
      if (level < 1 || level >= static_cast<long>(lvExp.size())) file_.Fail(row.line, "level out of range");
      std::vector<long> nature(128, 0), capability(16, 0), skill(16, 0);
      // The character is itself marked among the natures, next to those listed in column 12. A 0
      // in that list is filler, and at() throws for an index past 127.
      nature.at(Tsv::Number(file_, row, 8)) = 1;
      for (long n : Tsv::Numbers(file_, row, 12))
        if (n) nature.at(n) = 1;
      // RACE_CAPABILITY holds 16 entries per race, so race 3, entry 5 is at 3 * 16 + 5 = 53. Entry
      // 0 stays 0.
      for (int s = 1; s < 16; ++s) capability[s] = master_.Array("RACE_CAPABILITY").at(race * 16 + s);
      std::string skills = row.cells[13];
      // "3:20,5:10" sets skill 3 to 20 and skill 5 to 10; skills not listed stay 0.
      for (size_t start = 0; start < skills.size();) {
        size_t comma = skills.find(',', start);
        std::string part = skills.substr(start, comma - start);
        size_t colon = part.find(':');
        bool ok1 = false, ok2 = false;
        long s = Tsv::ParseNumber(part.substr(0, colon), ok1);
        // Without a colon ok2 stays false, so a bare skill number is rejected below.
        long v = colon == std::string::npos ? 0 : Tsv::ParseNumber(part.substr(colon + 1), ok2);
        if (!ok1 || !ok2 || s < 1 || s > 15) file_.Fail(row.line, "skills are skill:value,...");
        skill[s] = v;
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      out.BeginStruct("Hero_" + std::to_string(id));
      out.Number("ID", id);
      // Not a source column: the hero's ID decides the side, so moving a hero to another god means
      // giving it an ID from that god's range.
      out.Number("Align", SideAlign(row, id, kHeroIdBase));
      out.String("Name", row.cells[1]);
      out.Number("Race", race);
      out.Number("Job", Tsv::Number(file_, row, 3));
      // A hero starts with full hit points.
      out.Number("HP", maxHp);
      out.Number("MaxHP", maxHp);
      out.Number("Level", level);
      // A level-5 hero starts with entry 4 of HERO_LV_EXP, and a level-1 hero with 0.
      out.Number("Exp", level > 1 ? lvExp[level - 1] : 0);
      out.Number("Age", Tsv::Number(file_, row, 9));
      out.Number("RetireAge", Tsv::Number(file_, row, 10));
      out.Number("Gender", Tsv::Number(file_, row, 5));
      out.Number("Quest", Tsv::Number(file_, row, 6));
      out.Number("Charisma", Tsv::Number(file_, row, 7));
      out.Number("Character", Tsv::Number(file_, row, 8));
      out.NumberArray("Nature", nature, 32);
      out.NumberArray("Capability", capability);
      out.NumberArray("Skill", skill);
      out.NumberArray("Miracle", std::vector<long>(32, 0), 32);
      out.EndStruct();
    }
  out.EndStruct();
}

void ScenarioData::WriteParties(ZdbText& out) const {
  out.BeginStruct("SCE_PARTY");
  if (file_.Has("parties"))
    for (auto& row : file_.Get("parties").rows) {
      // ID Name Area Members Items Tie Option
      if (row.cells.size() != 7) file_.Fail(row.line, "a party has 7 columns");
      long id = Tsv::Number(file_, row, 0);
      out.BeginStruct("Party_" + std::to_string(id));
      out.Number("ID", id);
      out.Number("Align", SideAlign(row, id, kPartyIdBase));
      out.String("Name", row.cells[1]);
      out.Number("Area", Tsv::Number(file_, row, 2));
      out.Number("Order", 0);
      out.Number("Tie", Tsv::Number(file_, row, 5));
      // Member and Item are as long as the source's lists, unlike the fixed-length arrays that
      // follow.
      out.NumberArray("Member", Tsv::Numbers(file_, row, 3));
      out.NumberArray("Item", Tsv::Numbers(file_, row, 4));
      out.NumberArray("Miracle", std::vector<long>(32, 0), 32);
      out.NumberArray("Appellation", std::vector<long>(32, 0), 32);
      for (const char* k : {"Age", "BtlCount", "KillCount", "ServiceCount", "MissionCount", "AdventureCount"})
        out.Number(k, 0);
      out.NumberArray("SlayCount", std::vector<long>(32, 0), 32);
      out.NumberArray("AreaMove", std::vector<long>(48, 0), 48);
      out.Number("Option", Tsv::Number(file_, row, 6));
      out.EndStruct();
    }
  out.EndStruct();
}

void ScenarioData::WriteArrays(ZdbText& out) const {
  // 48 areas of 16 facility slots each. The 999 in slots that no row sets lies outside the
  // accepted -100 to 100, so it can't be confused with an alignment.
  std::vector<long> facility(768, 999), priW(768, 0), priB(768, 0);
  if (file_.Has("facilities"))
    for (auto& row : file_.Get("facilities").rows) {
      // area(s) facility align [priority]
      long f = Tsv::Number(file_, row, 1), align = Tsv::Number(file_, row, 2);
      long pri = row.cells.size() > 3 ? Tsv::Number(file_, row, 3) : 0;
      if (f < 1 || f > 15 || align < -100 || align > 100) file_.Fail(row.line, "facility or alignment out of range");
      for (long a : Tsv::Numbers(file_, row, 0)) {
        if (a < 1 || a > 47) file_.Fail(row.line, "area out of range");
        // Area 3, facility 2 is entry 3 * 16 + 2 = 50, in this array and in the priority array
        // alike.
        facility[a * 16 + f] = align;
        (align > 0 ? priW : priB)[a * 16 + f] = pri;
      }
    }
  out.NumberArray("SCE_AREA_FACILITY", facility, 16);
  out.NumberArray("SCE_FACILITY_PRI_W", priW, 16);
  out.NumberArray("SCE_FACILITY_PRI_B", priB, 16);
  out.NumberArray("SCE_MIRACLE_W", std::vector<long>(1536, 0), 32);
  out.NumberArray("SCE_MIRACLE_B", std::vector<long>(1536, 0), 32);
}
