/*
 * Loads the sources in the constructor and writes them in a fixed order: rules, tables, number
 * arrays, names. Loading order matters, because the AREA rows are built from the world source
 * together with the GROUND table and the map computed from both. Number cells are checked on
 * loading but kept as text, which lets WriteTable tell hexadecimal from decimal later. A failed
 * check throws out of the constructor.
 */
#include "MasterData.h"

#include <cstdio>
#include <stdexcept>

namespace {
// The tables in the order the game binds them, with their row name prefix.
const std::pair<const char*, const char*> kTables[] = {
    {"GOD", "God"},       {"AREA", "Area"},         {"RACE", "Race"},       {"GROUND", "Ground"},
    {"ITEM", "Item"},     {"FACILITY", "Facility"}, {"MONSTER", "Monster"}, {"JOB", "Job"},
    {"NATURE", "Nature"}, {"SKILL", "Skill"},       {"MIRACLE", "Miracle"}, {"APPELLATION", "Appellation"},
};
const char* const kArrays[] = {"AREA_ITEM",       "GROUND_MONSTER", "RACE_NATURE",
                               "RACE_CAPABILITY", "JOB_SKILL",      "HERO_LV_EXP"};
const char* const kNames[] = {"HERO_NAME_MALE", "HERO_NAME_FEMALE"};

// Tsv has already removed the "!key" cell, so cell 0 is the directive's first value.
long Directive(const Tsv& file, const Tsv::Section& s, const std::string& key, size_t cell) {
  auto it = s.directives.find(key);
  if (it == s.directives.end()) throw std::runtime_error(file.Path() + ": missing !" + key);
  return Tsv::Number(file, it->second, cell);
}

// "*" (every index from 1), "a-b", "a,b,c" or a single number.
std::vector<long> IndexList(const Tsv& file, const Tsv::Row& row, size_t cell, long count) {
  const std::string& text = row.cells.at(cell);
  std::vector<long> out;
  if (text == "*") {
    for (long i = 1; i < count; ++i) out.push_back(i);
    return out;
  }
  // The search starts at the second character, so a leading minus is read as a sign and not as a
  // range. "-3" therefore goes to the number list and fails the range check below.
  size_t dash = text.find('-', 1);
  // Ranges and lists do not mix: "1-3,5" is handed to Tsv::Numbers, which rejects "1-3" as a
  // number.
  if (dash != std::string::npos && text.find(',') == std::string::npos) {
    bool ok1 = false, ok2 = false;
    long a = Tsv::ParseNumber(text.substr(0, dash), ok1), b = Tsv::ParseNumber(text.substr(dash + 1), ok2);
    if (!ok1 || !ok2 || a > b) file.Fail(row.line, "bad index range " + text);
    for (long i = a; i <= b; ++i) out.push_back(i);
  } else {
    out = Tsv::Numbers(file, row, cell);
  }
  // Index 0 is valid when written out, although "*" leaves it untouched.
  for (long i : out)
    if (i < 0 || i >= count) file.Fail(row.line, "index out of range: " + text);
  return out;
}

// The width follows the row count, not the index: 100 rows end at 99 and need two digits, while
// 101 rows give every name three, as in "Item007".
std::string RowName(const std::string& prefix, size_t i, size_t rows) {
  char buf[64];
  std::snprintf(buf, sizeof buf, rows > 100 ? "%s%03zu" : "%s%02zu", prefix.c_str(), i);
  return buf;
}
}  // namespace

MasterData::MasterData(const std::string& dir) {
  LoadRules(dir + "/tables/EXPRULE.tsv");
  for (auto& [name, prefix] : kTables) {
    if (std::string(name) == "AREA") {
      // Holds AREA's place in the order with an empty table. LoadWorld finds it by name and fills
      // it once GROUND is loaded.
      tables_.push_back({name, prefix, {}, {}});
      continue;
    }
    LoadTable(dir + "/tables/" + name + ".tsv", name);
    // LoadTable appends its table last and leaves the prefix empty, so it has to be set here
    // before the next table is loaded.
    tables_.back().rowPrefix = prefix;
  }
  LoadWorld(dir + "/world/areas.tsv");
  for (const char* a : kArrays) LoadArray(dir + "/arrays/" + a + ".tsv", a);
  for (const char* n : kNames) LoadNames(dir + "/names/" + n + ".txt", n);
}

void MasterData::LoadRules(const std::string& path) {
  Tsv file(path);
  for (auto& row : file.Get().rows) {
    if (row.cells.size() != 2) file.Fail(row.line, "want: key, value");
    rules_.push_back({row.cells[0], Tsv::Number(file, row, 1)});
  }
}

void MasterData::LoadTable(const std::string& path, const std::string& name) {
  Tsv file(path);
  const auto& s = file.Get();
  Table t{name, "", {}, {}};
  long rows = Directive(file, s, "rows", 0);
  if (s.rows.empty()) file.Fail(0, "no header row");
  for (auto& h : s.rows[0].cells) {
    size_t colon = h.find(':');
    // "Name:S" gives the name "Name" and kind 'S'; a header without a colon is a number column.
    Column c{h.substr(0, colon), colon == std::string::npos ? 'N' : h[colon + 1], "0"};
    // The empty string is spelled as two quote characters, because Tsv drops empty cells.
    // WriteTable turns the pair back into an empty string.
    if (c.kind == 'S') c.fallback = "\"\"";
    t.columns.push_back(c);
  }
  if (t.columns.size() < 3 || t.columns[0].name != "ID" || t.columns[1].name != "Name" || t.columns[2].name != "Color")
    file.Fail(s.rows[0].line, "a table begins with ID, Name:S, Color");
  // Each cell of !default has the form "Column=value". The values reach only the placeholder rows,
  // since a given row must fill every column.
  if (auto it = s.directives.find("default"); it != s.directives.end())
    for (auto& cell : it->second.cells) {
      size_t eq = cell.find('=');
      bool found = false;
      for (auto& c : t.columns)
        if (eq != std::string::npos && c.name == cell.substr(0, eq)) c.fallback = cell.substr(eq + 1), found = true;
      if (!found) file.Fail(it->second.line, "unknown default " + cell);
    }
  // An empty row means that its ID has not been given yet. Both the duplicate check and the
  // placeholder pass below rely on this.
  t.rows.assign(rows, {});
  for (size_t i = 1; i < s.rows.size(); ++i) {
    const auto& row = s.rows[i];
    if (row.cells.size() != t.columns.size())
      file.Fail(row.line,
                "want " + std::to_string(t.columns.size()) + " columns, have " + std::to_string(row.cells.size()));
    long id = Tsv::Number(file, row, 0);
    if (id < 0 || id >= rows) file.Fail(row.line, "ID out of the table");
    if (!t.rows[id].empty()) file.Fail(row.line, "ID given twice");
    for (size_t c = 0; c < t.columns.size(); ++c) {
      // The parsed values are dropped: these calls are here to fail with the line number, and the
      // row keeps the source's spelling.
      if (t.columns[c].kind == 'N') Tsv::Number(file, row, c);
      if (t.columns[c].kind == 'A') Tsv::Numbers(file, row, c);
    }
    t.rows[id] = row.cells;
  }
  // Rows not given are placeholders: not in play, every key present.
  for (long id = 0; id < rows; ++id) {
    if (!t.rows[id].empty()) continue;
    for (auto& c : t.columns) t.rows[id].push_back(c.fallback);
    // ID and Color are set after the fallbacks, so a !default for either column has no effect.
    t.rows[id][0] = std::to_string(id);
    t.rows[id][2] = "0";
  }
  tables_.push_back(t);
}

void MasterData::LoadWorld(const std::string& path) {
  Tsv file(path);
  const auto& s = file.Get();
  long rows = Directive(file, s, "rows", 0);
  // This reference points into tables_, so nothing may be added to tables_ while it is in use. The
  // AREA table is assigned in place at the end for that reason as well as for its order.
  const Table& ground = Find("GROUND");
  std::vector<WorldMap::Seed> seeds;
  Table t{"AREA", "Area", {}, {}};
  for (const char* c : {"ID", "Name:S", "Color", "Race", "Ground", "Link:A", "TextOfsX", "TextOfsY", "PtWOfsX",
                        "PtWOfsY", "PtBOfsX", "PtBOfsY", "MonsOfsX", "MonsOfsY", "ItemOfsX", "ItemOfsY", "Text:S"}) {
    std::string h = c;
    size_t colon = h.find(':');
    t.columns.push_back({h.substr(0, colon), colon == std::string::npos ? 'N' : h[colon + 1], "0"});
  }
  t.rows.assign(rows, {});
  // The pointers refer to rows owned by `file`, which outlives them. A null entry marks an area to
  // be filled as a placeholder.
  std::vector<const Tsv::Row*> given(rows, nullptr);
  for (auto& row : s.rows) {
    if (row.cells.size() != 7) file.Fail(row.line, "want: ID, Name, X, Y, Race, Ground, Text");
    long id = Tsv::Number(file, row, 0);
    // Area 0 can't be given, so row 0 is a placeholder in every world.
    if (id < 1 || id >= rows) file.Fail(row.line, "area ID out of 1.." + std::to_string(rows - 1));
    if (given[id]) file.Fail(row.line, "area given twice");
    given[id] = &row;
    long g = Tsv::Number(file, row, 5);
    if (g < 0 || g >= static_cast<long>(ground.rows.size())) file.Fail(row.line, "ground out of the table");
    bool ok = false;
    unsigned long color = static_cast<unsigned long>(Tsv::ParseNumber(ground.rows[g][2], ok));
    seeds.push_back({static_cast<int>(id), static_cast<int>(Tsv::Number(file, row, 2)),
                     static_cast<int>(Tsv::Number(file, row, 3)), static_cast<uint32_t>(color)});
  }
  // The map needs the seeds of all areas before links and offsets can be read from it, which is
  // why the rows are built in a second pass. A source without !warp passes 0.
  map_ = std::make_unique<WorldMap>(Directive(file, s, "size", 0), Directive(file, s, "size", 1),
                                    Directive(file, s, "land", 0), Directive(file, s, "land", 1),
                                    Directive(file, s, "land", 2), Directive(file, s, "land", 3),
                                    s.directives.count("warp") ? Directive(file, s, "warp", 0) : 0, seeds);
  for (long id = 0; id < rows; ++id) {
    auto& cells = t.rows[id];
    if (!given[id]) {
      // Six leading cells, ten offsets and the text make up the 17 columns declared above; a
      // change to the columns must be made in both branches.
      cells = {std::to_string(id), "\"\"", "0", "0", "0", "0"};
      for (int k = 0; k < 10; ++k) cells.push_back("0");
      cells.push_back("\"\"");
      continue;
    }
    const auto& row = *given[id];
    const auto& a = map_->Get(static_cast<int>(id));
    long g = Tsv::Number(file, row, 5);
    std::string links;
    // An area without links leaves this cell empty, and WriteTable then writes the single number
    // 0, the same as for a placeholder.
    for (long l : a.links) links += (links.empty() ? "" : ",") + std::to_string(l);
    // The colour is taken from the area's ground. X and Y from the source go into the seeds and
    // are not written as columns.
    cells = {row.cells[0], row.cells[1], Find("GROUND").rows[g][2], row.cells[4], row.cells[5], links};
    // Cells are matched to columns by position alone, so the offsets have to arrive in the order
    // TextOfsX to ItemOfsY.
    for (long o : a.offsets) cells.push_back(std::to_string(o));
    cells.push_back(row.cells[6]);
  }
  for (auto& tab : tables_)
    if (tab.name == "AREA") tab = t;
}

// Fills a flat array from "index, value" rows, or from "row, column, value" rows when !stride is
// given. Entries not named stay 0, and a later line overwrites an earlier one, so a "*" line can
// set a base that single lines then change.
void MasterData::LoadArray(const std::string& path, const std::string& name) {
  Tsv file(path);
  const auto& s = file.Get();
  long size = Directive(file, s, "size", 0);
  long stride = s.directives.count("stride") ? Directive(file, s, "stride", 0) : 0;
  std::vector<long> values(size, 0);
  for (auto& row : s.rows) {
    size_t valueCell = stride ? 2 : 1;
    if (row.cells.size() != valueCell + 1)
      file.Fail(row.line, stride ? "want: row, column, value" : "want: index, value");
    long v = Tsv::Number(file, row, valueCell);
    if (stride) {
      // With size 48 and stride 16 the rows run from 0 to 2, and row 2, column 5 lands at 2 * 16 +
      // 5 = 37.
      for (long i : IndexList(file, row, 0, size / stride))
        for (long j : IndexList(file, row, 1, stride)) values[i * stride + j] = v;
    } else {
      for (long i : IndexList(file, row, 0, size)) values[i] = v;
    }
  }
  arrays_[name] = values;
  // The map sorts by name, so the loading order is kept separately for Write.
  arrayOrder_.push_back(name);
}

void MasterData::LoadNames(const std::string& path, const std::string& name) {
  Tsv file(path);
  std::vector<std::string> list;
  // Only the first cell of a line is the name; further cells are ignored.
  for (auto& row : file.Get().rows) list.push_back(row.cells[0]);
  if (list.empty()) throw std::runtime_error(path + ": no names");
  names_.push_back({name, list});
}

const MasterData::Table& MasterData::Find(const std::string& name) const {
  for (auto& t : tables_)
    if (t.name == name) return t;
  throw std::runtime_error("no table " + name);
}

int MasterData::Rows(const std::string& table) const { return static_cast<int>(Find(table).rows.size()); }

// Looks the column up by name and parses its cell on every call. A row outside the table throws
// through at(), a negative one too, as it converts to a huge index. A cell holding several numbers
// is refused, because the comma stops the parse.
long MasterData::Value(const std::string& table, int row, const std::string& key) const {
  const Table& t = Find(table);
  for (size_t c = 0; c < t.columns.size(); ++c)
    if (t.columns[c].name == key) {
      bool ok = false;
      long v = Tsv::ParseNumber(t.rows.at(row)[c], ok);
      if (!ok) throw std::runtime_error(table + "." + key + " is not a number");
      return v;
    }
  throw std::runtime_error("no key " + key + " in " + table);
}

long MasterData::GodAlign(int god) const { return Value("GOD", god, "Align"); }

void MasterData::WriteTable(ZdbText& out, const Table& t) const {
  out.BeginStruct(t.name);
  for (size_t i = 0; i < t.rows.size(); ++i) {
    out.BeginStruct(RowName(t.rowPrefix, i, t.rows.size()));
    for (size_t c = 0; c < t.columns.size(); ++c) {
      const std::string& cell = t.rows[i][c];
      const Column& col = t.columns[c];
      bool ok = false;
      if (col.kind == 'S') {
        out.String(col.name, cell == "\"\"" ? "" : cell);
      } else if (col.kind == 'A') {
        std::vector<long> values;
        size_t start = 0;
        while (true) {
          size_t comma = cell.find(',', start);
          // At the last number `comma` is npos, and the count is then large enough to take the
          // rest of the cell.
          values.push_back(Tsv::ParseNumber(cell.substr(start, comma - start), ok));
          if (comma == std::string::npos) break;
          start = comma + 1;
        }
        out.NumberArray(col.name, values);
      } else if (cell.rfind("0x", 0) == 0) {
        out.Hex(col.name, static_cast<unsigned long>(Tsv::ParseNumber(cell, ok)));
      } else {
        out.Number(col.name, Tsv::ParseNumber(cell, ok));
      }
    }
    out.EndStruct();
  }
  out.EndStruct();
}

void MasterData::Write(ZdbText& out) const {
  out.Comment("Rule constants");
  out.BeginStruct("EXPRULE");
  for (auto& [k, v] : rules_) out.Number(k, v);
  out.EndStruct();
  for (auto& t : tables_) {
    out.Comment("Table " + t.name);
    WriteTable(out, t);
  }
  for (auto& name : arrayOrder_) out.NumberArray(name, arrays_.at(name), 16);
  for (auto& [name, list] : names_) out.StringArray(name, list);
}
