/*
 * Builds a small rule world in memory, writes it as two database text files and loads them, so
 * that a test can bend single values first. The constructor fills the master tables, constants,
 * arrays and a scenario, and the setters change entries that exist already. Load renders both
 * texts, applies the edits and parses them into userdb; MakeRule calls Load and starts a Rule on
 * the result. Changes made after a Load have no effect until the next one.
 */
#include "tests/support/RuleWorld.h"

#include <algorithm>

#include "engine/core/StrFormat.h"
#include "engine/db/ZEVDBMng.h"
#include "game/rules/RecordField.h"
#include "game/rules/Rule.h"
#include "game/rules/RuleConst.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/support/ScopedTempDir.h"

namespace {

std::string List(const std::vector<int32_t>& values) {
  std::string text = "{";
  // The comma goes before each value but the first: 1, 2 and 3 give {1,2,3}, and an empty list
  // gives {}.
  for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
  return text + "}";
}

std::string Ids(const std::vector<uint32_t>& ids) {
  // An empty list is written as {0}, so the array in the file has at least one element.
  return List(ids.empty() ? std::vector<int32_t>{0} : std::vector<int32_t>(ids.begin(), ids.end()));
}

RuleWorld::Entry Num(const std::string& key, int32_t value) { return {"NUMBER", key, std::to_string(value)}; }

RuleWorld::Entry Arr(const std::string& key, const std::vector<int32_t>& values) {
  return {"NUMBERARRAY", key, List(values)};
}

// The quotes are added here, and the text between them is not escaped.
RuleWorld::Entry Str(const std::string& key, const std::string& value) { return {"STRING", key, "\"" + value + "\""}; }

// The records of a hero or party as a scenario file holds them.
template <class Data>
RuleWorld::Block RecordBlock(const Data& data) {
  using F = RecordField<Data>;
  RuleWorld::Block block;
  for (const F& f : FieldsOf<Data>()) {
    // The type of the member pointer picks the branch, so a field's C++ type decides its type word
    // in the file. Handles get no entry at all. An unsigned value is written as signed: 0xFFFFFFFF
    // comes out as -1.
    std::visit(MemberVisitor{
                   [&](typename F::Number m) { block.push_back(Num(f.key, data.*m)); },
                   [&](typename F::Unsigned m) { block.push_back(Num(f.key, static_cast<int32_t>(data.*m))); },
                   [&](typename F::Text m) { block.push_back(Str(f.key, data.*m)); },
                   [&](typename F::Array m) { block.push_back(Arr(f.key, data.*m)); },
                   [&](typename F::IdList m) {
                     block.push_back({"NUMBERARRAY", f.key, Ids(data.*m)});
                   },
                   [&](typename F::Handle) {},
               },
               f.member);
  }
  return block;
}

// The keys of each master table after ID, Name and Color, with defaults.
RuleWorld::Block TableKeys(const std::string& table) {
  // Set changes just the keys that a row already has, so a key missing from these lists can't be
  // set later.
  if (table == "GOD") return {Num("Align", 0), Num("Holy", 0)};
  if (table == "AREA") {
    RuleWorld::Block b{Num("Race", 0), Num("Ground", 0), Arr("Link", {0})};
    for (const char* k : {"TextOfsX", "TextOfsY", "PtWOfsX", "PtWOfsY", "PtBOfsX", "PtBOfsY", "MonsOfsX", "MonsOfsY",
                          "ItemOfsX", "ItemOfsY"})
      b.push_back(Num(k, 0));
    b.push_back(Str("Text", ""));
    return b;
  }
  if (table == "RACE") {
    RuleWorld::Block b;
    for (const char* k : {"Align", "Religion", "Cost", "HPLimit", "HPBonusMin", "HPBonusMax", "CrsBonusMin",
                          "CrsBonusMax", "BirthAgeMin", "BirthAgeMax", "RetAgeMin", "RetAgeMax"})
      b.push_back(Num(k, 0));
    return b;
  }
  if (table == "ITEM") return {Num("Type", 0), Arr("Effect", {0})};
  if (table == "FACILITY") return {Arr("Effect", {0})};
  if (table == "MONSTER")
    return {Num("MaxHP", 1),    Num("Level", 0),  Num("Heal", 0),
            Num("AtkCount", 1), Num("MaxNum", 1), Arr("Skill", std::vector<int32_t>(16, 0))};
  if (table == "JOB") return {Num("HPBonusMin", 0), Num("HPBonusMax", 0), Arr("NatList", {0})};
  if (table == "NATURE") return {Num("Character", 0), Arr("Effect", {0})};
  if (table == "SKILL") return {Num("VsMonster", 0)};
  if (table == "MIRACLE")
    return {Num("Align", 0), Num("Level", 0), Num("ReliPt", 0), Num("Target", 0), Arr("Effect", {0})};
  if (table == "APPELLATION") return {Num("Nature", 0), Arr("Effect", {0})};
  // GROUND has no further keys and ends here, as would a misspelt table name.
  return {};
}

void WriteBlock(std::string& out, const std::string& name, const RuleWorld::Block& block, const char* indent) {
  out += StrFormat("%sSTRUCT %s = {\n", indent, name);
  for (const RuleWorld::Entry& e : block) {
    // Array types take brackets after the key, as in NUMBERARRAY Link[] = {2}; while a plain one
    // reads NUMBER Race = 1;
    const std::string brackets = e.kind.find("ARRAY") != std::string::npos ? "[]" : "";
    out += std::string(indent) + "\t" + e.kind + " " + e.key + brackets + " = " + e.value + ";\n";
  }
  out += StrFormat("%s};\n", indent);
}

}  // namespace

RuleWorld::RuleWorld() {
  // The row counts also size the flat arrays further down, such as 48 * 16 for AREA_ITEM and 16 *
  // 128 for RACE_NATURE, so a changed count has to be changed there too.
  const std::pair<const char*, int> sizes[] = {{"GOD", 3},      {"AREA", 48},     {"RACE", 16},    {"GROUND", 8},
                                               {"ITEM", 16},    {"FACILITY", 16}, {"MONSTER", 32}, {"JOB", 16},
                                               {"NATURE", 128}, {"SKILL", 16},    {"MIRACLE", 32}, {"APPELLATION", 32}};
  for (const auto& [table, count] : sizes) {
    // DataText writes the tables in this order.
    tableOrder.push_back(table);
    rows[table] = count;
    for (int i = 0; i < count; ++i) {
      // ID must stay the first entry, because DataText overwrites block[0] when it makes up extra
      // rows.
      Block b{Num("ID", i), Str("Name", StrFormat("%s%d", table, i)), Num("Color", 0)};
      for (const Entry& e : TableKeys(table)) b.push_back(e);
      tables[table].push_back(b);
    }
  }
  // The values meet their names in kRuleConstNames by position, so a constant inserted there
  // shifts the ones after it. A list shorter than RuleConstCount still compiles and leaves the
  // rest 0.
  const int32_t constValues[RuleConstCount] = {10,  5,  5,  5,  3,   10, 2,  30,  10, 20, 6,   50, 1,  5,  50, 3,
                                               100, 10, 50, 70, 90,  80, 30, 5,   20, 3,  0,   20, 20, 20, 20, 50,
                                               30,  50, 20, 50, 100, 30, 50, 200, 20, 20, 100, 5,  30, 60};
  for (uint32_t c = 0; c < RuleConstCount; ++c) consts.push_back({kRuleConstNames[c], constValues[c]});

  // Gods: 0 neutral, 1 side 1 holding area 1, 2 side 2 holding area 3.
  Set("GOD", 0, "Color", "0xFF808080");
  // The text overload stores the value just as it will stand in the file, so hexadecimal stays
  // hexadecimal. The rows this world uses get a nonzero Color from here on; the others keep 0.
  Set("GOD", 1, "Color", "0xFFFFFF00");
  Set("GOD", 1, "Align", 80);
  Set("GOD", 1, "Holy", 1);
  Set("GOD", 2, "Color", "0xFF8000FF");
  Set("GOD", 2, "Align", -80);
  Set("GOD", 2, "Holy", 3);
  // Areas 1 - 2 - 3 in a line, race 1, ground 1.
  const std::vector<std::vector<int32_t>> links = {{2}, {1, 3}, {2}};
  for (int a = 1; a <= 3; ++a) {
    Set("AREA", a, "Color", "0xFF00FF00");
    Set("AREA", a, "Race", 1);
    Set("AREA", a, "Ground", 1);
    // links starts with area 1, hence a - 1: area 2 gets {1,3}.
    Set("AREA", a, "Link", List(links[a - 1]));
  }
  // The quotes belong to the value here, since Set, unlike Str, adds none.
  Set("AREA", 1, "Name", "\"光の都\"");
  for (int r = 1; r <= 2; ++r) {
    Set("RACE", r, "Color", 1);
    for (auto [k, v] : std::initializer_list<std::pair<const char*, int>>{{"Religion", 100},
                                                                          {"Cost", 100},
                                                                          {"HPLimit", 200},
                                                                          {"HPBonusMin", 3},
                                                                          {"HPBonusMax", 6},
                                                                          {"CrsBonusMin", 30},
                                                                          {"CrsBonusMax", 60},
                                                                          {"BirthAgeMin", 16},
                                                                          {"BirthAgeMax", 20},
                                                                          {"RetAgeMin", 60},
                                                                          {"RetAgeMax", 70}})
      Set("RACE", r, k, v);
    Set("JOB", r, "Color", 1);
    Set("JOB", r, "HPBonusMin", 2);
    Set("JOB", r, "HPBonusMax", 4);
    Set("JOB", r, "NatList", "{2,1,50}");
  }
  Set("GROUND", 1, "Color", 1);
  Set("ITEM", 1, "Color", 1);
  Set("ITEM", 1, "Effect", "{1,10,0}");
  Set("ITEM", 2, "Color", 1);
  Set("ITEM", 2, "Type", 1);
  Set("ITEM", 2, "Effect", "{5,-200,0}");
  Set("FACILITY", 1, "Color", 1);
  Set("FACILITY", 1, "Effect", "{1,2,2,5,4,1,0}");
  Set("MONSTER", 1, "Color", 1);
  for (auto [k, v] : std::initializer_list<std::pair<const char*, int>>{
           {"MaxHP", 30}, {"Level", 1}, {"Heal", 5}, {"AtkCount", 2}, {"MaxNum", 5}})
    Set("MONSTER", 1, k, v);
  Set("MONSTER", 2, "Color", 1);
  for (auto [k, v] : std::initializer_list<std::pair<const char*, int>>{
           {"MaxHP", 300}, {"Level", 5}, {"Heal", 10}, {"AtkCount", 1}, {"MaxNum", 1}})
    Set("MONSTER", 2, k, v);
  Set("NATURE", 1, "Color", 1);
  Set("NATURE", 1, "Character", 1);
  Set("NATURE", 1, "Effect", "{17,10,0}");
  Set("NATURE", 2, "Color", 1);
  Set("NATURE", 2, "Effect", "{22,5,0}");
  for (int s = 1; s <= 3; ++s) Set("SKILL", s, "Color", 1);
  Set("SKILL", 3, "VsMonster", 1);
  for (int m = 1; m <= 3; ++m) {
    Set("MIRACLE", m, "Color", 1);
    Set("MIRACLE", m, "Level", 1);
    Set("MIRACLE", m, "ReliPt", 10);
    // Miracles 1, 2 and 3 get targets 0, 1 and 2.
    Set("MIRACLE", m, "Target", m - 1);
  }
  Set("MIRACLE", 1, "Effect", "{1,5,0}");
  Set("MIRACLE", 2, "Effect", "{8,20,10,0}");
  Set("MIRACLE", 3, "Effect", "{11,2,0}");
  Set("APPELLATION", 1, "Color", 1);
  Set("APPELLATION", 1, "Nature", 2);
  Set("APPELLATION", 1, "Effect", "{32,3,0}");

  // The flat arrays are tables laid out row by row, with the index row * columns + column: area 2,
  // item 1 is 2 * 16 + 1 = 33. The references are held while more keys are added, so arrays needs
  // a container that leaves its elements in place, as std::map does.
  std::vector<int32_t>& areaItem = Array("AREA_ITEM") = std::vector<int32_t>(48 * 16, 0);
  for (int a = 1; a <= 3; ++a)
    for (int i = 1; i <= 2; ++i) areaItem[a * 16 + i] = 10;
  std::vector<int32_t>& groundMonster = Array("GROUND_MONSTER") = std::vector<int32_t>(8 * 32, 0);
  // Ground 1 fills cells 33 and 34, one for each of the two monsters set up above.
  groundMonster[1 * 32 + 1] = 60;
  groundMonster[1 * 32 + 2] = 40;
  std::vector<int32_t>& raceNature = Array("RACE_NATURE") = std::vector<int32_t>(16 * 128, 0);
  std::vector<int32_t>& raceCap = Array("RACE_CAPABILITY") = std::vector<int32_t>(16 * 16, 0);
  std::vector<int32_t>& jobSkill = Array("JOB_SKILL") = std::vector<int32_t>(16 * 16, 0);
  for (int r = 1; r <= 2; ++r) {
    // Nature 2 of races 1 and 2 sits in cells 130 and 258.
    raceNature[r * 128 + 2] = 30;
    for (int s = 1; s <= 3; ++s) {
      raceCap[r * 16 + s] = 60;
      jobSkill[r * 16 + s] = 2;
    }
  }
  std::vector<int32_t>& lvExp = Array("HERO_LV_EXP") = std::vector<int32_t>(100, 0);
  // Level 1 gets 10 and level 99 gets 990; index 0 stays 0.
  for (int l = 1; l < 100; ++l) lvExp[l] = l * 10;

  world = {{"Type", 0}, {"Version", 100}, {"Power", 0}, {"Turn", 1}, {"Phase", 0}, {"MaxTurn", 40}};
  // These blocks carry no ID: the position in the list is the number that SetGod takes.
  sceGods = {{Num("ReliPt", 0), Num("Level", 1), Num("PartyPt", 0)},
             {Num("ReliPt", 500), Num("Level", 10), Num("PartyPt", 20)},
             {Num("ReliPt", 500), Num("Level", 10), Num("PartyPt", 20)}};
  // All 48 areas get a block, but areas 1 to 3 alone have a Scale of 500; the rest have 0.
  for (int a = 0; a < 48; ++a)
    sceAreas.push_back({Num("Align", 0), Num("Scale", a >= 1 && a <= 3 ? 500 : 0), Num("Secure", 50), Num("Item", 0),
                        Num("MonsterID", 0), Num("MonsterHP", 0)});
  // The signs follow the gods above, 80 for god 1 and -80 for god 2; area 2 stays at 0 between
  // them.
  SetArea(1, "Align", 60);
  SetArea(3, "Align", -60);
  // Cells start at 999, not 0. Facility 1 then gets 80 in area 1 (cell 17) and -80 in area 3 (cell
  // 49).
  Array("SCE_AREA_FACILITY") = std::vector<int32_t>(48 * 16, 999);
  Array("SCE_AREA_FACILITY")[1 * 16 + 1] = 80;
  Array("SCE_AREA_FACILITY")[3 * 16 + 1] = -80;
  Array("SCE_FACILITY_PRI_W") = std::vector<int32_t>(48 * 16, 0);
  Array("SCE_FACILITY_PRI_B") = std::vector<int32_t>(48 * 16, 0);
  Array("SCE_MIRACLE_W") = std::vector<int32_t>(48 * 32, 0);
  Array("SCE_MIRACLE_B") = std::vector<int32_t>(48 * 32, 0);
}

// An unknown table or a row outside the stored blocks throws std::out_of_range, and so does a
// negative row, which the cast makes huge. An unknown key gives null instead.
RuleWorld::Entry* RuleWorld::Find(const std::string& table, int row, const std::string& key) {
  for (Entry& e : tables.at(table).at(static_cast<size_t>(row)))
    if (e.key == key) return &e;
  return nullptr;
}

void RuleWorld::Set(const std::string& table, int row, const std::string& key, const std::string& value) {
  // A key that the row lacks is passed over silently, so a misspelt one changes nothing.
  if (Entry* e = Find(table, row, key)) e->value = value;
}

void RuleWorld::Set(const std::string& table, int row, const std::string& key, int32_t value) {
  Set(table, row, key, std::to_string(value));
}

void RuleWorld::SetKind(const std::string& table, int row, const std::string& key, const std::string& kind) {
  // The value text stays as it is; a kind with ARRAY in it also makes WriteBlock add the brackets.
  if (Entry* e = Find(table, row, key)) e->kind = kind;
}

void RuleWorld::Remove(const std::string& table, int row, const std::string& key) {
  Block& b = tables.at(table).at(static_cast<size_t>(row));
  // Set can't bring the key back afterwards, since it changes existing entries and adds none.
  b.erase(std::remove_if(b.begin(), b.end(), [&](const Entry& e) { return e.key == key; }), b.end());
}

void RuleWorld::SetConst(const std::string& key, int32_t value) {
  for (auto& c : consts)
    if (c.first == key) c.second = value;
}

// An unknown key creates an empty array, but the two text methods write fixed lists of names, so
// such an array is not written.
std::vector<int32_t>& RuleWorld::Array(const std::string& key) { return arrays[key]; }

void RuleWorld::SetArea(int area, const std::string& key, int32_t value) {
  // A position outside the list throws, while an unknown key is ignored.
  for (Entry& e : sceAreas.at(static_cast<size_t>(area)))
    if (e.key == key) e.value = std::to_string(value);
}

void RuleWorld::SetGod(int god, const std::string& key, int32_t value) {
  for (Entry& e : sceGods.at(static_cast<size_t>(god)))
    if (e.key == key) e.value = std::to_string(value);
}

void RuleWorld::SetWorld(const std::string& key, int32_t value) {
  for (auto& w : world)
    if (w.first == key) w.second = value;
}

RuleWorld::Block RuleWorld::HeroBlock(const HeroData& h) { return RecordBlock(h); }

RuleWorld::Block RuleWorld::PartyBlock(const PartyData& p) { return RecordBlock(p); }

// The hero is turned into file text here, so later changes to the object don't reach the scenario.
void RuleWorld::AddHero(const HeroData& hero) { sceHeroes.push_back(HeroBlock(hero)); }

void RuleWorld::AddParty(const PartyData& party) { sceParties.push_back(PartyBlock(party)); }

// ScenarioText looks the key up among its record lists and arrays; SCEWORLD is written regardless.
void RuleWorld::OmitScenario(const std::string& key) { omitted.push_back(key); }

std::vector<RuleWorld::Block>& RuleWorld::ScenarioDir(const std::string& key) {
  if (key == "SCE_GOD") return sceGods;
  if (key == "SCE_AREA") return sceAreas;
  if (key == "SCE_HERO") return sceHeroes;
  // Any other key ends up with the parties, not just SCE_PARTY.
  return sceParties;
}

// Edits wait until Load, which tries them in the order they were added.
void RuleWorld::Edit(const std::string& from, const std::string& to) { edits.push_back({from, to}); }

// No block is added or dropped here; DataText cuts the table short or fills it up when writing.
void RuleWorld::SetRows(const std::string& table, int count) { rows[table] = count; }

std::string RuleWorld::DataText() const {
  std::string out = "STRUCT EXPRULE = {\n";
  for (const auto& [key, value] : consts) out += StrFormat("\tNUMBER %s = %d;\n", key, value);
  out += "};\n";
  for (const std::string& table : tableOrder) {
    out += StrFormat("STRUCT %s = {\n", table);
    const std::vector<Block>& blocks = tables.at(table);
    const int count = rows.at(table);
    for (int i = 0; i < count; ++i) {
      // Rows past the stored blocks repeat the last one under a new ID. With a count of 5 for GOD,
      // rows 3 and 4 copy god 2, name included, and get the IDs 3 and 4.
      Block block = i < static_cast<int>(blocks.size()) ? blocks[i] : blocks.back();
      if (i >= static_cast<int>(blocks.size())) block[0] = Num("ID", i);
      WriteBlock(out, StrFormat("R%d", i), block, "\t");
    }
    out += "};\n";
  }
  for (const char* key : {"AREA_ITEM", "GROUND_MONSTER", "RACE_NATURE", "RACE_CAPABILITY", "JOB_SKILL", "HERO_LV_EXP"})
    out += std::string("NUMBERARRAY ") + key + "[] = " + List(arrays.at(key)) + ";\n";
  out += "STRINGARRAY HERO_NAME_MALE[] = {\"太郎\", \"次郎\"};\n";
  out += "STRINGARRAY HERO_NAME_FEMALE[] = {\"花子\"};\n";
  return out;
}

std::string RuleWorld::ScenarioText() const {
  auto omit = [&](const char* key) { return std::find(omitted.begin(), omitted.end(), key) != omitted.end(); };
  std::string out = "STRUCT SCENARIO = {\n\tSTRUCT SCEWORLD = {\n";
  for (const auto& [key, value] : world) out += StrFormat("\t\tNUMBER %s = %d;\n", key, value);
  out += "\t\tSTRING Name = \"試験\";\n\t\tSTRING Comment = \"\";\n\t};\n";
  const std::pair<const char*, const std::vector<Block>*> dirs[] = {
      {"SCE_GOD", &sceGods}, {"SCE_AREA", &sceAreas}, {"SCE_HERO", &sceHeroes}, {"SCE_PARTY", &sceParties}};
  for (const auto& [key, blocks] : dirs) {
    // An omitted list is left out whole, unlike an empty one, which still gets its STRUCT.
    if (omit(key)) continue;
    out += StrFormat("\tSTRUCT %s = {\n", key);
    for (size_t i = 0; i < blocks->size(); ++i)
      WriteBlock(out, StrFormat("C%d", static_cast<int>(i)), (*blocks)[i], "\t\t");
    out += "\t};\n";
  }
  for (const char* key :
       {"SCE_AREA_FACILITY", "SCE_FACILITY_PRI_W", "SCE_FACILITY_PRI_B", "SCE_MIRACLE_W", "SCE_MIRACLE_B"})
    if (!omit(key)) out += std::string("\tNUMBERARRAY ") + key + "[] = " + List(arrays.at(key)) + ";\n";
  return out + "};\n";
}

void RuleWorld::Load() {
  std::string data = DataText();
  std::string scenario = ScenarioText();
  // An edit replaces the first match in each of the two texts, and finding none is no error. A
  // later edit sees what the earlier ones made.
  for (const auto& [from, to] : edits)
    for (std::string* text : {&data, &scenario})
      if (size_t at = text->find(from); at != std::string::npos) text->replace(at, from.size(), to);
  WriteHostFile("rule_data.zdb", data);
  WriteHostFile("rule_scenario.zdb", scenario);
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // The database outlives this object, so the records of an earlier Load go first. Both files must
  // be parsed into the tree before LoadRecords runs.
  db.DeleteTreeIfThere("userdb");
  db.ParseFile("rule_data.zdb", "userdb");
  db.ParseFile("rule_scenario.zdb", "userdb");
  ZEVAppDBAcs::GetInstance().LoadRecords();
}

std::unique_ptr<Rule> RuleWorld::MakeRule(GameOptions options) {
  // Loading comes first so that the rule object starts on this world's records and not on those of
  // an earlier one.
  Load();
  auto rule = std::make_unique<Rule>(options);
  rule->InitScenario();
  return rule;
}

// Race 1 and job 1 are rows that the constructor fills in. The lists are sized before single slots
// are set, here nature 1 and skill 1. The hero is not part of the scenario until it is passed to
// AddHero.
HeroData RuleWorld::Hero(uint32_t id, int32_t align) {
  HeroData h;
  h.ID = id;
  h.Align = align;
  h.Name = "勇者";
  h.Race = 1;
  h.Job = 1;
  h.HP = 10;
  h.MaxHP = 10;
  h.Level = 1;
  h.Age = 20;
  h.RetireAge = 60;
  h.Charisma = 50;
  h.Character = 1;
  h.Nature.assign(HeroData::kNatureCount, 0);
  h.Nature[1] = 1;
  h.Capability.assign(HeroData::kSkillCount, 50);
  h.Skill.assign(HeroData::kSkillCount, 0);
  h.Skill[1] = 10;
  h.Miracle.assign(HeroData::kMiracleCount, 0);
  return h;
}

// The member IDs are taken over unchecked, so the heroes need an AddHero of their own, and the
// party itself an AddParty.
PartyData RuleWorld::Party(uint32_t id, int32_t align, int32_t area, std::vector<uint32_t> members) {
  PartyData p;
  p.ID = id;
  p.Align = align;
  p.Name = "一行";
  p.Area = area;
  p.Member = std::move(members);
  p.Miracle.assign(PartyData::kMiracleCount, 0);
  p.Appellation.assign(PartyData::kAppellationCount, 0);
  p.SlayCount.assign(PartyData::kSlayCount, 0);
  p.AreaMove.assign(PartyData::kAreaCount, 0);
  return p;
}
