#pragma once
#include <map>
#include <string>
#include <vector>

#include "TextTable.h"
#include "UiSource.h"
#include "ZdbText.h"

// The screens' resource tables (pictures, bitmaps, graphic layers, fonts,
// textures, UI designs and models) read from the UI sources, data/ui/*.ui
// (the format is in data/README.md). Entries are named; an entry with a
// number takes it, one without takes the lowest free numbers of its table
// once every source is read, and a table must run from 1 without gaps.
// Every name, class and key is checked, each fault naming file and line.
// The tables are written as plain definition-language structures, followed
// by the sets of models open together ("UIOpenSet"), which the resource
// lint reads to check the vertex pools.
class UiTables {
 public:
  // Sources are read in file-name order; their entries are numbered as one.
  void Read(const std::string& path);
  // Numbers every entry and resolves every name; captions become texts.
  void Resolve(TextTable& texts);
  void Write(ZdbText& out) const;

 private:
  enum Kind { kTexture, kBitmap, kPict, kFont, kDesign, kModel, kKinds };

  struct Widget {
    UiWhere at;
    std::string type;
    long id = 0;
    int indent = 0;
    UiKeys keys;
    std::vector<Widget> children;
  };
  struct Entry {
    UiWhere at;
    std::string name;
    long fixed = 0;  // the number the source gives, 0 for none
    long count = 1;  // entries of a range
    long number = 0;
    std::string type;  // of designs and models
    UiKeys keys;
    Widget root;  // of models
  };
  struct OpenSet {
    UiWhere at;
    std::string name;
    std::vector<std::string> items;
  };
  // A record to write: numbers (decimal or hex), strings, number arrays
  // and child records.
  struct Field {
    std::string key;
    char kind = 'n';  // 'n' number, 'x' hex number, 's' string, 'a' number array
    long number = 0;
    std::string text;
    std::vector<long> values;
    static Field Num(const std::string& key, long n) { return {key, 'n', n, {}, {}}; }
    static Field Hex(const std::string& key, long n) { return {key, 'x', n, {}, {}}; }
    static Field Str(const std::string& key, const std::string& s) { return {key, 's', 0, s, {}}; }
    static Field Arr(const std::string& key, std::vector<long> v) { return {key, 'a', 0, {}, std::move(v)}; }
  };
  struct Record {
    std::string member;
    std::vector<Field> fields;
    std::vector<Record> children;
  };

  void Statement(const UiLine& line);
  Entry& Add(Kind kind, const UiLine& line, bool typed);
  void AddWidget(const UiLine& line);
  void Spare(const UiLine& line);
  void Number(Kind kind);

  // The number a reference names: a number, NAME, or NAME+k for entry k of
  // a range.
  long Ref(Kind kind, const std::string& value, const UiWhere& at) const;
  const Entry& Named(Kind kind, const std::string& name, const UiWhere& at) const;
  const Entry* DesignOf(long number) const;
  long Level(const std::string& name, const UiWhere& at) const;

  Record TextureRecord(Entry& e, long k) const;
  Record BitmapRecord(Entry& e, long k) const;
  Record PictRecord(Entry& e, long k) const;
  Record FontRecord(Entry& e) const;
  Record DesignRecord(Entry& e) const;
  Record WidgetRecord(Widget& w, long id, const std::string& level, TextTable& texts) const;
  // The design a widget draws with, refused when its class cannot draw
  // with that design's.
  long WidgetDesign(Widget& w) const;
  // The level a widget lies on: its model's, or for the model its own.
  static std::string WidgetLevel(Widget& w, const std::string& parentLevel);
  // What the widget's class shows: its picture, text or caption and colour,
  // corner colours or button pictures.
  void AddContent(Record& r, Widget& w, TextTable& texts) const;
  Record OpenSetRecord(const OpenSet& s, long number) const;
  static std::string Member(char prefix, long number, const std::string& name);
  static void WriteRecord(ZdbText& out, const Record& r);

  std::vector<Entry> entries_[kKinds];
  std::map<std::string, size_t> names_[kKinds];
  std::map<long, UiWhere> spares_[kKinds];
  std::vector<std::pair<std::string, UiWhere>> levels_;
  std::vector<OpenSet> openSets_;
  std::vector<Widget*> open_;  // the model and widgets the next indented line may nest in

  std::vector<Record> out_[kKinds];
  std::vector<Record> layers_, sets_;
};
