/*
 * Builds the engine's numbered UI tables out of the statements of UI sources. Read gathers
 * entries, widget trees, levels, spare numbers and open sets, keeping references as text. Resolve
 * then numbers each table, turns names into numbers, checks that classes and values fit together
 * and fills the records, which Write puts out. Every Read must come before Resolve, because
 * numbering and name lookup work on what has been gathered by then. An error throws with the place
 * of the statement at fault.
 */
#include "UiTables.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "UiClasses.h"

namespace {

// This array and the next are indexed by Kind, so their order must follow that enum.
const char* const kKindNames[] = {"texture", "bitmap", "pict", "font", "design", "model"};
const char kMemberPrefix[] = {'T', 'B', 'P', 'F', 'D', 'M'};
constexpr long kOpaqueWhite = 0xFFFFFFFF;

// The first character may not be a digit, because Add and Ref tell a name from a number by it. A
// trailing '_' is refused too.
bool IsName(const std::string& s) {
  if (s.empty() || s.back() == '_' || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Looks at the first character alone: "12x" passes here and fails later in ParseNumber, while "-1"
// is taken for a name.
bool IsNumber(const std::string& s) { return !s.empty() && std::isdigit(static_cast<unsigned char>(s[0])); }

bool Listed(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// "A+B" split at its '+': B empty when there is no '+'.
std::pair<std::string, std::string> SplitPlus(const std::string& s) {
  size_t plus = s.find('+');
  if (plus == std::string::npos) return {s, ""};
  return {s.substr(0, plus), s.substr(plus + 1)};
}

// A file name of a range: its one %d (or %Nd, %0Nd) replaced by k.
std::string FormatName(const UiWhere& at, const std::string& pattern, long k, long count) {
  // For "p%02d.png" and k = 3, pct is 1 and end is 4, so the format is "%02d" and the result
  // "p03.png". Just the digits and the 'd' reach snprintf, with one int to match. A single entry
  // may do without the %d; if it has one, k is 0.
  size_t pct = pattern.find('%');
  if (pct == std::string::npos) {
    if (count > 1) at.Fail("a range needs a %d in its file= for the entry number");
    return pattern;
  }
  size_t end = pattern.find_first_not_of("0123456789", pct + 1);
  if (end == std::string::npos || pattern[end] != 'd' || pattern.find('%', end) != std::string::npos)
    at.Fail("file= may hold one %d, %Nd or %0Nd and no other '%'");
  char buf[32];
  std::snprintf(buf, sizeof buf, ("%" + pattern.substr(pct + 1, end - pct)).c_str(), static_cast<int>(k));
  return pattern.substr(0, pct) + buf + pattern.substr(end + 1);
}

}  // namespace

// ---- reading ----

void UiTables::Read(const std::string& path) {
  // Without this, an indented line at the top of a file would join the last model of the file read
  // before.
  open_.clear();
  for (const UiLine& line : ReadUiLines(path)) {
    if (line.indent > 0)
      AddWidget(line);
    else
      Statement(line);
  }
}

void UiTables::Statement(const UiLine& line) {
  // An unindented statement ends the model above it; the model branch below opens the next one.
  open_.clear();
  const std::string& what = line.words[0];
  if (what == "level") {
    if (line.words.size() != 2 || !IsName(line.words[1])) line.at.Fail("want: level NAME");
    for (const auto& [name, at] : levels_)
      if (name == line.words[1]) line.at.Fail("level " + name + " is also at " + at.Str());
    // Finish marks nothing itself, so on a copy from which no key was read it refuses every key
    // the line has.
    UiKeys keys = line.keys;
    keys.Finish("level");
    // The order of the level lines counts: a level's position here fixes its layer numbers in
    // Resolve.
    levels_.emplace_back(line.words[1], line.at);
  } else if (what == "spare") {
    Spare(line);
  } else if (what == "open") {
    if (line.words.size() < 3 || !IsName(line.words[1])) line.at.Fail("want: open NAME MODEL...");
    UiKeys keys = line.keys;
    keys.Finish("open");
    // The items stay text until OpenSetRecord, so a set may name models that are read later.
    openSets_.push_back({line.at, line.words[1], {line.words.begin() + 2, line.words.end()}});
  } else if (what == "model") {
    Entry& e = Add(kModel, line, true);
    if (!Listed(uiclass::WidgetTypes(), e.type)) line.at.Fail("no widget class " + e.type);
    if (e.count != 1) line.at.Fail("a model is no range");
    // The root's ID stays 0 here, as Resolve passes the model's number to WidgetRecord instead.
    e.root = Widget{line.at, e.type, 0, 0, e.keys, {}};
    // This points into entries_, which a later Add may move. Statement empties open_ before it
    // adds anything, so the pointer is not used beyond that.
    open_.push_back(&e.root);
  } else {
    for (int k = 0; k < kKinds; ++k)
      if (what == kKindNames[k]) {
        Entry& e = Add(Kind(k), line, k == kDesign);
        if (k == kDesign && !Listed(uiclass::DesignTypes(), e.type)) line.at.Fail("no design class " + e.type);
        // Resolve places one record for a font or design entry, so a count above 1 would leave
        // table slots unfilled.
        if ((k == kFont || k == kDesign) && e.count != 1) line.at.Fail(std::string("a ") + what + " is no range");
        return;
      }
    line.at.Fail("unknown statement '" + what + "'");
  }
}

// Takes the number and the count in either place: "pict 10+4 BAR" claims 10 to 13, while "pict
// BAR+4" asks for any four numbers in a row. The returned reference holds until the next Add to
// the same table.
UiTables::Entry& UiTables::Add(Kind kind, const UiLine& line, bool typed) {
  const auto& w = line.words;
  size_t i = 1;
  Entry e;
  e.at = line.at;
  e.keys = line.keys;
  if (i < w.size() && IsNumber(w[i])) {
    auto [number, count] = SplitPlus(w[i++]);
    e.fixed = UiKeys::ParseNumber(line.at, number);
    // A fixed of 0 means that Number is to choose, so 0 cannot be given as a number.
    if (e.fixed < 1) line.at.Fail("numbers start at 1");
    if (!count.empty()) e.count = UiKeys::ParseNumber(line.at, count);
  }
  if (i >= w.size())
    line.at.Fail(std::string("want: ") + kKindNames[kind] + " [NUMBER[+COUNT]] NAME" + (typed ? " CLASS" : "") +
                 " key=value...");
  auto [name, count] = SplitPlus(w[i++]);
  if (!IsName(name)) line.at.Fail("not a name: " + name + " (letters, digits and '_', not a digit first)");
  if (!count.empty()) {
    // A count of 1 doubles as "not counted yet", so "10+4 BAR+4" fails here although both counts
    // agree.
    if (e.count != 1) line.at.Fail("the range is counted twice");
    e.count = UiKeys::ParseNumber(line.at, count);
  }
  if (e.count < 1) line.at.Fail("a range of no entries");
  e.name = name;
  if (typed) {
    if (i >= w.size()) line.at.Fail(std::string(kKindNames[kind]) + " " + name + " lacks its class");
    e.type = w[i++];
  }
  if (i < w.size()) line.at.Fail("'" + w[i] + "' is no key=value");
  // The map keeps the index the entry is about to get, not its address, so it stays right while
  // entries_ grows. Names are unique within a kind; a picture and a bitmap may share one.
  auto [it, added] = names_[kind].emplace(name, entries_[kind].size());
  if (!added)
    line.at.Fail(std::string(kKindNames[kind]) + " " + name + " is also at " + entries_[kind][it->second].at.Str());
  entries_[kind].push_back(std::move(e));
  return entries_[kind].back();
}

// Hangs the widget under the nearest shallower one. open_ is the path from the model's root down
// to the last widget, with open_[d] at depth d, so an indent of 4 needs a widget at depth 1 to
// hold it.
void UiTables::AddWidget(const UiLine& line) {
  if (open_.empty()) line.at.Fail("an indented widget outside a model");
  if (line.indent % 2 != 0) line.at.Fail("indent by two spaces a level");
  const size_t depth = size_t(line.indent / 2);
  if (depth > open_.size()) line.at.Fail("indented deeper than one level below the widget above");
  // Cuts the path back to the parent. With root, A and B open, an indent of 4 gives depth 2: B is
  // dropped and the new widget becomes its sibling under A.
  open_.resize(depth);
  Widget& parent = *open_.back();
  if (parent.type == "LIST") line.at.Fail("a list holds no widgets in the data: its rows are added at run time");
  if (line.words.size() != 2 || !Listed(uiclass::WidgetTypes(), line.words[0]) || !IsNumber(line.words[1]))
    line.at.Fail("want: CLASS ID key=value... (a widget of a model)");
  parent.children.push_back(
      Widget{line.at, line.words[0], UiKeys::ParseNumber(line.at, line.words[1]), line.indent, line.keys, {}});
  // Growing parent.children may move the earlier siblings, but the resize above took their
  // pointers out of open_. What remains are ancestors, whose own storage was not touched.
  open_.push_back(&parent.children.back());
}

void UiTables::Spare(const UiLine& line) {
  if (line.words.size() != 3) line.at.Fail("want: spare TABLE FIRST-LAST");
  // The kinds allowed here are the ones for which Resolve can write a placeholder.
  int kind = -1;
  for (int k : {kBitmap, kPict, kDesign, kModel})
    if (line.words[1] == kKindNames[k]) kind = k;
  if (kind < 0) line.at.Fail("spare entries exist for bitmap, pict, design and model tables only");
  const std::string& range = line.words[2];
  size_t dash = range.find('-');
  long first = UiKeys::ParseNumber(line.at, range.substr(0, dash));
  // Without a dash the range is one number: "7" means 7-7.
  long last = dash == std::string::npos ? first : UiKeys::ParseNumber(line.at, range.substr(dash + 1));
  if (first < 1 || last < first) line.at.Fail("not a range of numbers from 1: " + range);
  // A number listed twice keeps its first place.
  for (long n = first; n <= last; ++n) spares_[kind].emplace(n, line.at);
  UiKeys keys = line.keys;
  keys.Finish("spare");
}

// ---- numbering ----

void UiTables::Number(Kind kind) {
  // Gives each entry of a table its first number in three steps: fixed numbers are claimed, the
  // other entries fill the lowest runs that are free, and then the table is checked for gaps. The
  // gap check is what lets Resolve use the number of slots as the highest number.
  const char* what = kKindNames[kind];
  // Maps each claimed number to its entry, so that a clash can name the other place.
  std::map<long, const Entry*> taken;
  // Fixed entries go first, whatever their place in the source, so that a floating entry cannot
  // take a number that is fixed further down.
  for (Entry& e : entries_[kind]) {
    if (!e.fixed) continue;
    for (long n = e.fixed; n < e.fixed + e.count; ++n) {
      auto [it, added] = taken.emplace(n, &e);
      if (!added) e.at.Fail(std::string(what) + " " + std::to_string(n) + " is also taken at " + it->second->at.Str());
    }
    e.number = e.fixed;
  }
  // Floating entries keep off spare numbers. A fixed entry may lie on one, and then replaces the
  // placeholder.
  auto isFree = [&](long n) { return !taken.count(n) && !spares_[kind].count(n); };
  for (Entry& e : entries_[kind]) {
    if (e.fixed) continue;
    // Looks for the lowest run of e.count free numbers. With 1, 2 and 4 taken and a count of 2,
    // the run at 3 breaks off after one; n moves to the blocked 4, the loop steps to 5, and the
    // entry gets 5 and 6.
    long n = 1;
    for (;; ++n) {
      long k = 0;
      while (k < e.count && isFree(n + k)) ++k;
      if (k == e.count) break;
      n += k;
    }
    e.number = n;
    for (long k = 0; k < e.count; ++k) taken.emplace(n + k, &e);
  }
  long last = taken.empty() ? 0 : taken.rbegin()->first;
  if (!spares_[kind].empty()) last = std::max(last, spares_[kind].rbegin()->first);
  for (long n = 1; n <= last; ++n)
    if (isFree(n)) {
      // Points the message at whatever lies next above the gap, as that is what stretched the
      // table. If no entry does, a spare must, because n is free and so lies below last.
      auto above = taken.upper_bound(n);
      const UiWhere& at = above != taken.end() ? above->second->at : spares_[kind].upper_bound(n)->second;
      at.Fail(std::string(what) + " " + std::to_string(n) +
              " has no entry, and a table runs from 1 without gaps: add one, or a spare");
    }
}

// ---- references ----

const UiTables::Entry& UiTables::Named(Kind kind, const std::string& name, const UiWhere& at) const {
  auto it = names_[kind].find(name);
  if (it == names_[kind].end()) at.Fail(std::string("no ") + kKindNames[kind] + " named '" + name + "'");
  return entries_[kind][it->second];
}

// Accepts a number, NAME or NAME+K. 0 passes as "none", and it is left to the caller to refuse it.
// Names need Number to have run, and plain numbers need out_ to have its final size, so Resolve
// does both before it builds records.
long UiTables::Ref(Kind kind, const std::string& value, const UiWhere& at) const {
  if (value.empty()) at.Fail(std::string("an empty ") + kKindNames[kind] + " reference");
  if (IsNumber(value)) {
    long n = UiKeys::ParseNumber(at, value);
    long size = static_cast<long>(out_[kind].size());
    // Model numbers pass without an upper bound here; OpenSetRecord checks them itself.
    if (n < 0 || (n > 0 && n > size && kind != kModel)) at.Fail(std::string("no ") + kKindNames[kind] + " " + value);
    return n;
  }
  auto [name, index] = SplitPlus(value);
  const Entry& e = Named(kind, name, at);
  if (index.empty()) return e.number;
  // K counts from 0: with BAR at 10 and a count of 4, BAR+2 is 12 and BAR+4 is refused.
  long k = UiKeys::ParseNumber(at, index);
  if (k < 0 || k >= e.count)
    at.Fail(name + "+" + index + ": the range " + name + " has entries +0 to +" + std::to_string(e.count - 1));
  return e.number + k;
}

// Returns null for 0 and for a spare number, neither of which has an entry. Comparing first
// numbers is enough, as a design is never a range.
const UiTables::Entry* UiTables::DesignOf(long number) const {
  for (const Entry& e : entries_[kDesign])
    if (e.number == number) return &e;
  return nullptr;
}

// The result counts from 0, unlike table numbers.
long UiTables::Level(const std::string& name, const UiWhere& at) const {
  for (size_t i = 0; i < levels_.size(); ++i)
    if (levels_[i].first == name) return static_cast<long>(i);
  at.Fail("no level named '" + name + "'");
}

// ---- resolving ----

std::string UiTables::Member(char prefix, long number, const std::string& name) {
  // 'P', 12 and "BAR" give "P012_BAR"; numbers above 999 simply get longer.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%03ld_", prefix, number);
  return buf + name;
}

// The steps build on each other: all tables are numbered and sized before a record is made, so a
// reference may point to any table and to later entries. Spares are filled after the real entries,
// to see which slots stayed empty, and open sets come last because they search the finished model
// records.
void UiTables::Resolve(TextTable& texts) {
  for (int k = 0; k < kKinds; ++k) Number(Kind(k));
  // Each table in number order, spare placeholders in between.
  for (int k = 0; k < kKinds; ++k) {
    std::map<long, std::pair<Entry*, long>> byNumber;
    for (Entry& e : entries_[k])
      for (long i = 0; i < e.count; ++i) byNumber[e.number + i] = {&e, i};
    // emplace leaves a slot alone that an entry already holds.
    for (const auto& [n, at] : spares_[k]) byNumber.emplace(n, std::pair<Entry*, long>{nullptr, 0});
    // Number left no gaps, so the count of numbers is also the highest one, and number n lies at
    // index n - 1.
    out_[k].resize(byNumber.size());
  }
  // Level i gets the layers 3i+1 to 3i+3, in the order of this type list. WidgetRecord computes
  // the same numbers by itself, so the two must change together.
  for (size_t i = 0; i < levels_.size(); ++i)
    for (const char* type : {"SPRITE_3D", "SPRITE", "FONT"}) {
      Record r{Member('L', static_cast<long>(layers_.size() + 1), levels_[i].first), {}, {}};
      r.fields.push_back(Field::Str("Type", type));
      layers_.push_back(r);
    }
  auto place = [&](Kind kind, long number, Record r) { out_[kind][number - 1] = std::move(r); };
  for (Entry& e : entries_[kTexture])
    for (long i = 0; i < e.count; ++i) place(kTexture, e.number + i, TextureRecord(e, i));
  for (Entry& e : entries_[kBitmap])
    for (long i = 0; i < e.count; ++i) place(kBitmap, e.number + i, BitmapRecord(e, i));
  for (Entry& e : entries_[kPict])
    for (long i = 0; i < e.count; ++i) place(kPict, e.number + i, PictRecord(e, i));
  for (Entry& e : entries_[kFont]) place(kFont, e.number, FontRecord(e));
  for (Entry& e : entries_[kDesign]) place(kDesign, e.number, DesignRecord(e));
  for (Entry& e : entries_[kModel]) {
    // The empty parent level marks the widget as a model's root, which has to name its level.
    Record r = WidgetRecord(e.root, e.number, "", texts);
    r.member = Member('M', e.number, e.name);
    place(kModel, e.number, std::move(r));
  }
  // Spare numbers get entries that do nothing: a model is an empty picture
  // with its own number as its ID.
  for (int k = 0; k < kKinds; ++k)
    for (const auto& [n, at] : spares_[k]) {
      Record& r = out_[k][n - 1];
      // Each real record has a member name by now, so an empty one shows a slot that no entry
      // filled.
      if (!r.member.empty()) continue;
      r.member = Member(kMemberPrefix[k], n, "spare");
      if (k == kBitmap)
        r.fields = {Field::Str("Type", "CREATE"), Field::Num("Width", 0), Field::Num("Height", 0),
                    Field::Num("BitCount", 8)};
      if (k == kPict)
        r.fields = {Field::Num("TextureNo", 0), Field::Num("XOffset", 0), Field::Num("YOffset", 0),
                    Field::Num("Width", 0),     Field::Num("Height", 0),  Field::Hex("Color", kOpaqueWhite)};
      // WidgetDesign counts on this type when a widget names a spare design.
      if (k == kDesign) r.fields = {Field::Num("ID", n), Field::Str("Type", "IMAGE")};
      if (k == kModel) {
        if (levels_.empty()) at.Fail("a spare model needs a level to lie on");
        // GLayerNo 2 is the SPRITE layer of the first level, the kind that an IMAGE widget needs;
        // hence the test for a level above.
        r.fields = {Field::Num("ID", n),     Field::Str("Type", "IMAGE"), Field::Num("DesignNo", 0),
                    Field::Num("Left", 0),   Field::Num("Top", 0),        Field::Num("Right", 0),
                    Field::Num("Bottom", 0), Field::Num("GLayerNo", 2),   Field::Num("PictNo", 0)};
      }
    }
  // Sets are numbered from 1 in source order. findList reads the ID and Type of any model named,
  // spare ones included, so their fields must be there already.
  for (size_t i = 0; i < openSets_.size(); ++i) sets_.push_back(OpenSetRecord(openSets_[i], long(i + 1)));
}

UiTables::Record UiTables::TextureRecord(Entry& e, long k) const {
  // Each entry of a range reads the keys afresh from its own copy, so the marks that Finish looks
  // at belong to this k alone.
  UiKeys keys = e.keys;
  // A range puts k behind the name: SKIN with 3 entries from 5 becomes T005_SKIN_0 to T007_SKIN_2.
  Record r{Member('T', e.number + k, e.count > 1 ? e.name + "_" + std::to_string(k) : e.name), {}, {}};
  r.fields = {Field::Num("Load", keys.Number("load", 0)),
              Field::Str("FileName", FormatName(e.at, keys.Need("file"), k, e.count)),
              Field::Hex("ColorKey", keys.Number("key", 0)),
              Field::Num("Usage", keys.Number("usage", 0)),
              Field::Num("Format", keys.Number("format", 21)),
              Field::Num("Pool", keys.Number("pool", 1)),
              Field::Num("Filter", keys.Number("filter", 1))};
  keys.Finish("a texture");
  return r;
}

UiTables::Record UiTables::BitmapRecord(Entry& e, long k) const {
  UiKeys keys = e.keys;
  Record r{Member('B', e.number + k, e.count > 1 ? e.name + "_" + std::to_string(k) : e.name), {}, {}};
  // Equal answers mean both keys or neither, and both cases are refused.
  if (keys.Has("file") == keys.Has("create")) e.at.Fail("a bitmap takes file= or create=W,H,BITS");
  if (keys.Has("file")) {
    r.fields = {Field::Str("Type", "FILE"), Field::Str("FileName", FormatName(e.at, keys.Get("file"), k, e.count))};
  } else {
    std::vector<long> c = keys.Numbers("create", 3);
    r.fields = {Field::Str("Type", "CREATE"), Field::Num("Width", c[0]), Field::Num("Height", c[1]),
                Field::Num("BitCount", c[2])};
  }
  keys.Finish("a bitmap");
  return r;
}

UiTables::Record UiTables::PictRecord(Entry& e, long k) const {
  UiKeys keys = e.keys;
  Record r{Member('P', e.number + k, e.count > 1 ? e.name + "_" + std::to_string(k) : e.name), {}, {}};
  std::string tex = keys.Need("tex");
  long texture = 0;
  // A '+' at the end makes the texture advance with the picture: if BAR has textures 5 to 8, three
  // pictures with tex=BAR+ use 5, 6 and 7. BAR+2 instead gives all of them texture 7 through Ref.
  if (!tex.empty() && tex.back() == '+') {
    const Entry& t = Named(kTexture, tex.substr(0, tex.size() - 1), e.at);
    if (t.count < e.count)
      e.at.Fail(tex + " steps through " + std::to_string(e.count) + " textures, " + t.name + " has " +
                std::to_string(t.count));
    texture = t.number + k;
  } else {
    texture = Ref(kTexture, tex, e.at);
  }
  std::vector<long> at = keys.Has("at") ? keys.Numbers("at", 2) : std::vector<long>{0, 0};
  std::vector<long> size = keys.NeedNumbers("size", 2);
  std::vector<long> step = keys.Has("step") ? keys.Numbers("step", 2) : std::vector<long>{0, 0};
  if (at[0] < 0 || at[1] < 0 || size[0] < 0 || size[1] < 0)
    e.at.Fail("a picture lies at and measures no negative texels");
  // With at=0,16 and step=32,0 the entry k = 3 lies at 96,16. Without step= the whole range shares
  // one place.
  r.fields = {Field::Num("TextureNo", texture),
              Field::Num("XOffset", at[0] + k * step[0]),
              Field::Num("YOffset", at[1] + k * step[1]),
              Field::Num("Width", size[0]),
              Field::Num("Height", size[1]),
              Field::Hex("Color", keys.Number("color", kOpaqueWhite))};
  keys.Finish("a picture");
  return r;
}

UiTables::Record UiTables::FontRecord(Entry& e) const {
  UiKeys keys = e.keys;
  Record r{Member('F', e.number, e.name), {}, {}};
  long height = keys.NeedNumber("height");
  if (height < 2) e.at.Fail("a font of height " + std::to_string(height));
  std::string face = keys.Need("face");
  // An empty answer from CheckText means that the text is accepted; otherwise it is the reason for
  // the message.
  std::string why = ZdbText::CheckText(face);
  if (!why.empty() || face.empty()) e.at.Fail("face= " + (why.empty() ? "is empty" : why));
  r.fields = {Field::Num("Height", height), Field::Num("Weight", keys.Number("weight", 0)), Field::Str("Face", face)};
  keys.Finish("a font");
  return r;
}

// Writes the fields the design's class needs and reads just the matching keys, so Finish at the
// end refuses a key of another class, such as barw= on a FRAME.
UiTables::Record UiTables::DesignRecord(Entry& e) const {
  UiKeys keys = e.keys;
  const std::string& t = e.type;
  Record r{Member('D', e.number, e.name), {Field::Num("ID", e.number), Field::Str("Type", t)}, {}};
  // Hands the value back so that a caller can write a field and test or reuse its value in one
  // step.
  auto add = [&](const char* key, long value) {
    r.fields.push_back(Field::Num(key, value));
    return value;
  };
  auto pool = [&](const char* field, long n) {
    if (n < 1) e.at.Fail(std::string(field) + " must be at least 1: a widget of an empty pool fails at its first draw");
    return add(field, n);
  };
  auto text = [&]() {
    add("FontNo", Ref(kFont, keys.Need("font"), e.at));
    add("Style", keys.Style("style"));
  };
  auto scrollPart = [&](const char* field, const char* key, bool (*fits)(const std::string&), const char* family) {
    long n = Ref(kDesign, keys.Need(key), e.at);
    // A spare design or 0 has no entry, so d is null and the part is refused.
    const Entry* d = DesignOf(n);
    if (!d || !fits(d->type)) e.at.Fail(std::string(key) + "= wants a design of the " + family + " family");
    add(field, n);
  };
  if (t == "IMAGE3D" || t == "BMPBTN" || t == "BOX") pool("VertexNum", keys.NeedNumber("pool"));
  if (t == "TEXT" || t == "LABEL") text();
  if (t == "FRAME" || t == "BUTTON" || t == "EDIT" || t == "LIST") {
    add("PictNo", Ref(kPict, keys.Need("pict"), e.at));
    std::vector<long> f = keys.NeedNumbers("frame", 2);
    add("FrameW", f[0]);
    // The add runs first in this condition, so FrameH is written for all four classes while the
    // limit applies to LIST.
    if (add("FrameH", f[1]) < 1 && t == "LIST") e.at.Fail("a list's frame must be at least 1 high");
    long vertices = pool("VertexNum", keys.NeedNumber("pool"));
    if (t == "BUTTON" || t == "EDIT") {
      text();
      // Without over= the second pool is as large as the first.
      pool("OverVertexNum", keys.Number("over", vertices));
    }
  }
  if (t == "LIST") {
    scrollPart("SBarUBtnDesNo", "up", uiclass::IsButtonDesign, "button");
    scrollPart("SBarDBtnDesNo", "down", uiclass::IsButtonDesign, "button");
    scrollPart("SBarCBtnDesNo", "thumb", uiclass::IsButtonDesign, "button");
    scrollPart("SBarFrameDesNo", "track", uiclass::IsFrameDesign, "frame");
    add("SBarW", keys.NeedNumber("barw"));
    add("SBarUDBtnH", keys.NeedNumber("arrowh"));
    add("SBarCBtnH", keys.NeedNumber("thumbh"));
  }
  if (t == "CHECK") {
    long n = Ref(kPict, keys.Need("pict"), e.at);
    // The two pictures after n must exist as well: pict= at 8 needs a table of at least 10.
    if (n < 1 || n + 2 > static_cast<long>(out_[kPict].size()))
      e.at.Fail("pict= starts three pictures: unchecked, checked, inactive");
    add("PictBaseNo", n);
    text();
  }
  if (t == "PTNANIM") {
    long first = Ref(kPict, keys.Need("first"), e.at), last = Ref(kPict, keys.Need("last"), e.at);
    // first= and last= may be equal, which gives a run of one picture.
    if (last < first) e.at.Fail("last= lies before first=");
    add("PictTop", first);
    add("PictEnd", last);
    add("Hold", keys.NeedNumber("hold"));
  }
  keys.Finish("a " + t + " design");
  return r;
}

long UiTables::WidgetDesign(Widget& w) const {
  UiKeys& keys = w.keys;
  const std::string& t = w.type;
  // A picture widget may leave design= out and then gets 0. DesignsFor allows that for IMAGE but
  // not for IMAGE3D, which therefore fails in the check below.
  const long designNo = t == "IMAGE" || t == "IMAGE3D" ? Ref(kDesign, keys.Get("design", "0"), w.at)
                                                       : Ref(kDesign, keys.Need("design"), w.at);
  const Entry* design = designNo ? DesignOf(designNo) : nullptr;
  // Three cases: an entry gives its own class, 0 gives "", and a number without an entry is a
  // spare, which Resolve writes as an IMAGE design.
  std::string designType = design ? design->type : designNo ? "IMAGE" : "";
  if (!uiclass::DesignFits(t, designType)) {
    std::string took = design ? design->name + " (" + design->type + ")" : "design " + std::to_string(designNo);
    std::string list;
    for (const std::string& d : uiclass::DesignsFor(t)) list += (list.empty() ? "" : ", ") + (d.empty() ? "0" : d);
    w.at.Fail("a " + t + " widget cannot draw with " + took + ": it takes a design of the classes " + list);
  }
  return designNo;
}

std::string UiTables::WidgetLevel(Widget& w, const std::string& parentLevel) {
  // A model lies on one level, so a lower level's text never shows through
  // a higher one's frame: its widgets take the model's.
  if (!parentLevel.empty() && w.keys.Has("level"))
    w.at.Fail("a widget lies on its model's level: level= belongs on the model's line");
  // The level returned is never empty, so WidgetRecord can pass it on and an empty parent level
  // keeps meaning a root.
  const std::string level = parentLevel.empty() ? w.keys.Get("level") : parentLevel;
  if (level.empty()) w.at.Fail("a " + w.type + " widget needs level=");
  return level;
}

// Adds the fields that depend on the widget's class. It reads from the widget's own keys, not a
// copy, so that the Finish in WidgetRecord knows of these reads.
void UiTables::AddContent(Record& r, Widget& w, TextTable& texts) const {
  UiKeys& keys = w.keys;
  const std::string& t = w.type;
  const UiWhere& at = w.at;
  auto add = [&](const char* key, long value) { r.fields.push_back(Field::Num(key, value)); };
  auto textNo = [&]() {
    if (keys.Has("caption") && keys.Has("textno")) at.Fail("caption= or textno=, not both");
    if (t == "EDIT" && keys.Has("caption"))
      at.Fail("an edit box writes into its text: give it a buffer with textno=, not a caption");
    long n = 0;
    if (keys.Has("caption")) {
      std::string caption = keys.Get("caption");
      std::string why = ZdbText::CheckText(caption);
      if (!why.empty()) at.Fail("caption " + why);
      // An empty caption becomes 0 and adds nothing to the texts.
      n = caption.empty() ? 0 : texts.AddCaption(caption);
    } else {
      n = keys.Number("textno", 0);
      if (n < 0 || n > texts.Count()) at.Fail("no text " + std::to_string(n));
    }
    add("TextNo", n);
  };
  auto color = [&]() { r.fields.push_back(Field::Hex("Color", keys.Number("color", kOpaqueWhite))); };
  if (t == "IMAGE" || t == "IMAGE3D") add("PictNo", Ref(kPict, keys.Get("pict", "0"), at));
  if (t == "TEXT") {
    std::string text = keys.Get("text");
    std::string why = ZdbText::CheckText(text);
    if (!why.empty()) at.Fail("text " + why);
    r.fields.push_back(Field::Str("Text", text));
    color();
  }
  if (t == "LABEL" || t == "BUTTON" || t == "EDIT" || t == "CHECK") {
    textNo();
    color();
  }
  if (t == "BOX") {
    if (keys.Has("color") == keys.Has("colors")) at.Fail("a box takes color= (all corners) or colors=LT,RT,LB,RB");
    // A single color= is repeated for all four corners. The order of colors= must match the corner
    // names below.
    std::vector<long> c =
        keys.Has("colors") ? keys.Numbers("colors", 4) : std::vector<long>(4, keys.Number("color", 0));
    const char* corner[] = {"Color_lt", "Color_rt", "Color_lb", "Color_rb"};
    for (int i = 0; i < 4; ++i) r.fields.push_back(Field::Hex(corner[i], c[i]));
  }
  if (t == "BMPBTN") {
    std::string pict = keys.Need("pict");
    add("PictNo", Ref(kPict, pict, at));
    add("BitmapNo", Ref(kBitmap, keys.Need("bitmap"), at));
    // Without over= the button keeps its normal picture.
    add("OverPictNo", Ref(kPict, keys.Get("over", pict), at));
  }
}

// Builds the record of a widget and, through itself, of its children, which inherit its level. The
// member name is left to the caller, since a root is named after its model and a child after its
// ID.
UiTables::Record UiTables::WidgetRecord(Widget& w, long id, const std::string& parentLevel, TextTable& texts) const {
  UiKeys& keys = w.keys;
  const UiWhere& at = w.at;
  Record r;
  auto add = [&](const char* key, long value) { r.fields.push_back(Field::Num(key, value)); };
  // ID and Type must stay the first two fields: OpenSetRecord finds them by position.
  add("ID", id);
  r.fields.push_back(Field::Str("Type", w.type));
  add("DesignNo", WidgetDesign(w));
  std::vector<long> rect = keys.NeedNumbers("rect", 4);
  if (rect[2] < rect[0] || rect[3] < rect[1])
    at.Fail("rect=LEFT,TOP,RIGHT,BOTTOM with right and bottom not before left and top");
  add("Left", rect[0]);
  add("Top", rect[1]);
  add("Right", rect[2]);
  add("Bottom", rect[3]);
  const std::string level = WidgetLevel(w, parentLevel);
  // The third level has index 2 and base 6, so its SPRITE_3D, SPRITE and FONT layers are 7, 8 and
  // 9, as Resolve laid them out.
  const long base = 3 * Level(level, at);
  for (const uiclass::LayerKey& lk : uiclass::LayerKeys(w.type)) {
    std::string type = lk.layerType;
    add(lk.key, base + (type == "SPRITE_3D" ? 1 : type == "SPRITE" ? 2 : 3));
  }
  AddContent(r, w, texts);
  // Must follow the design, rect, level and content steps, all of which mark keys; earlier it
  // would refuse valid ones.
  keys.Finish("a " + w.type + " widget");
  std::map<long, int> seen;
  for (Widget& child : w.children) {
    Record c = WidgetRecord(child, child.id, level, texts);
    // Siblings may share an ID, but their member names must differ: two with ID 5 become W5 and
    // W5_2, both still with ID 5.
    int n = ++seen[child.id];
    c.member = "W" + std::to_string(child.id) + (n > 1 ? "_" + std::to_string(n) : "");
    r.children.push_back(std::move(c));
  }
  return r;
}

// Turns the items of a set into three arrays of equal length. With MAIN as model 4 and CHAT as
// model 9, "MAIN*2 CHAT@5" gives Model 4,9, Count 2,1 and List 0,5.
UiTables::Record UiTables::OpenSetRecord(const OpenSet& s, long number) const {
  Record r{Member('S', number, s.name), {}, {}};
  std::vector<long> models, counts, lists;
  for (const std::string& item : s.items) {
    size_t mark = item.find_first_of("*@");
    long count = 1, list = 0;
    if (mark != std::string::npos) {
      long n = UiKeys::ParseNumber(s.at, item.substr(mark + 1));
      if (n < 1) s.at.Fail(item + ": a count or list ID from 1");
      (item[mark] == '*' ? count : list) = n;
    }
    long model = Ref(kModel, item.substr(0, mark), s.at);
    // This also refuses 0, which Ref lets through.
    if (model < 1 || model > static_cast<long>(out_[kModel].size())) s.at.Fail("no model " + item.substr(0, mark));
    models.push_back(model);
    counts.push_back(count);
    lists.push_back(list);
  }
  // A list named for rows must be a list of one of the set's models.
  auto findList = [&](long id) {
    // Walks the widget trees of the set's models with a stack of its own. The pointers stay good
    // because out_ no longer changes.
    std::vector<const Record*> todo;
    for (long m : models) todo.push_back(&out_[kModel][m - 1]);
    while (!todo.empty()) {
      const Record* w = todo.back();
      todo.pop_back();
      if (w->fields[0].number == id && w->fields[1].text == "LIST") return true;
      for (const Record& c : w->children) todo.push_back(&c);
    }
    return false;
  };
  // List 0 means that no rows were asked for, so there is nothing to find.
  for (long list : lists)
    if (list && !findList(list)) s.at.Fail("no list widget " + std::to_string(list) + " in the set's models for rows");
  r.fields = {Field::Arr("Model", models), Field::Arr("Count", counts), Field::Arr("List", lists)};
  return r;
}

// ---- writing ----

void UiTables::WriteRecord(ZdbText& out, const Record& r) {
  // Fields come out in the order in which they were added, then the children as nested structs.
  // The kind letter of a field selects how its value is written.
  out.BeginStruct(r.member);
  for (const Field& f : r.fields) {
    if (f.kind == 's') out.String(f.key, f.text);
    if (f.kind == 'x') out.Hex(f.key, static_cast<unsigned long>(f.number));
    if (f.kind == 'n') out.Number(f.key, f.number);
    if (f.kind == 'a') out.NumberArray(f.key, f.values);
  }
  for (const Record& c : r.children) WriteRecord(out, c);
  out.EndStruct();
}

void UiTables::Write(ZdbText& out) const {
  auto table = [&](const char* name, const std::vector<Record>& records) {
    // A table without records is left out altogether rather than written empty.
    if (records.empty()) return;
    out.BeginStruct(name);
    for (const Record& r : records) WriteRecord(out, r);
    out.EndStruct();
  };
  out.Comment("The screens' tables, from data/ui/*.ui.");
  table("Pict", out_[kPict]);
  table("Bitmap", out_[kBitmap]);
  table("GLayer", layers_);
  table("Font", out_[kFont]);
  table("Texture", out_[kTexture]);
  table("UIDesign", out_[kDesign]);
  table("UIModel", out_[kModel]);
  table("UIOpenSet", sets_);
}
