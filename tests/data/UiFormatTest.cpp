// The UI sources (data/ui/*.ui) through datagen: names become numbers as
// the format promises, and a broken source fails the build naming the file,
// the line and the rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/ScopedTempDir.h"
#include "tests/support/TestGameDir.h"

namespace fs = std::filesystem;

namespace {

struct DatagenRun {
  int rc = 0;
  std::string said;      // datagen's messages
  std::string resource;  // resource.zdb before the code page conversion
};

// datagen on the shipped sources with one more UI source, 99-probe.ui
// (ASCII only: this file's literals are not UTF-8).
DatagenRun Datagen(const ScopedTempDir& dir, const std::string& probe) {
  const fs::path src = fs::path(dir.Path()) / "src";
  fs::copy(TestDataSourceDir(), src, fs::copy_options::recursive);
  WriteHostFile((src / "ui" / "99-probe.ui").string(), probe);
  const std::string datagen = BuildToolPath("datagen");
  DatagenRun run;
  run.rc = std::system((datagen + " build " + src.string() + " " + dir.File("out") + " " + dir.File("game") + " 2>" +
                        dir.File("said.txt"))
                           .c_str());
  run.said = ReadHostFile(dir.File("said.txt"));
  run.resource = ReadHostFile(dir.File("out/resource.zdb"));
  return run;
}

// The text of member `member` of table `table` up to its closing line.
std::string Member(const std::string& zdb, const std::string& table, const std::string& member) {
  size_t t = zdb.find("STRUCT " + table + " = {");
  size_t m = zdb.find("STRUCT " + member + " = {", t);
  if (t == std::string::npos || m == std::string::npos) return "";
  size_t indent = m - zdb.rfind('\n', m) - 1;
  size_t end = zdb.find("\n" + std::string(indent, '\t') + "};", m);
  return zdb.substr(m, end - m);
}

bool Holds(const std::string& record, const std::string& line) { return record.find(line) != std::string::npos; }

}  // namespace

TEST(UiFormat, NamesBecomeNumbersLevelsBecomeLayersAndCaptionsTexts) {
  ScopedTempDir dir;
  DatagenRun run = Datagen(dir, R"(# a probe
pict strip+3 tex=skin at=10,20 size=4,4 step=4,0
model 64 probe FRAME design=frame_popup rect=0,0,200,100 level=popup
  BUTTON 5 design=button rect=8,8,72,40 caption="Probe OK"
    TEXT 9 design=text_small rect=0,0,10,10 text="x"
  BUTTON 6 design=button rect=80,8,144,40 caption="Probe OK" color=0xFF102030
  IMAGE 7 rect=0,0,4,4 pict=strip+2
model later IMAGE rect=0,0,0,0 level=map
open probing probe later*3
)");
  ASSERT_EQ(run.rc, 0) << run.said;
  const std::string probe = Member(run.resource, "UIModel", "M064_probe");
  ASSERT_FALSE(probe.empty());
  // Level popup is the sixth: layers 16 (3D), 17 (sprite), 18 (font).
  EXPECT_TRUE(Holds(probe, "NUMBER ID = 64;")) << probe;
  EXPECT_TRUE(Holds(probe, "NUMBER GLayerNo = 16;")) << probe;
  const std::string ok5 = Member(probe, "M064_probe", "W5"), ok6 = Member(probe, "M064_probe", "W6");
  EXPECT_TRUE(Holds(ok5, "NUMBER TextGLayerNo = 18;")) << ok5;
  EXPECT_TRUE(Holds(ok6, "NUMBER Color = 0xFF102030;")) << ok6;
  // Every widget of a model lies on the model's level.
  EXPECT_TRUE(Holds(Member(ok5, "W5", "W9"), "NUMBER GLayerNo = 18;")) << ok5;
  // Equal captions share one text, after the last numbered one.
  size_t at = ok5.find("TextNo = ");
  ASSERT_NE(at, std::string::npos);
  const std::string textNo = ok5.substr(at, ok5.find(';', at) - at);
  EXPECT_TRUE(Holds(ok6, textNo)) << ok6;
  EXPECT_GT(std::stoi(textNo.substr(9)), 390);
  // A range steps its place; an unnumbered model takes the lowest free
  // number after the spare ones.
  size_t p = run.resource.find("_strip_2 = {");
  ASSERT_NE(p, std::string::npos);
  EXPECT_TRUE(Holds(run.resource.substr(p, 200), "NUMBER XOffset = 18;"));
  const std::string pictNo = run.resource.substr(p - 3, 3);
  EXPECT_TRUE(Holds(Member(probe, "M064_probe", "W7"), "NUMBER PictNo = " + std::to_string(std::stoi(pictNo)) + ";"));
  EXPECT_FALSE(Member(run.resource, "UIModel", "M065_later").empty());
  // Sets are numbered after the shipped screens' own.
  const size_t named = run.resource.find("_probing = {");
  ASSERT_NE(named, std::string::npos);
  const size_t start = run.resource.rfind("STRUCT ", named) + 7;
  const std::string set = Member(run.resource, "UIOpenSet", run.resource.substr(start, named + 8 - start));
  EXPECT_TRUE(Holds(set, "NUMBERARRAY Model[2] = {64, 65,};")) << set;
  EXPECT_TRUE(Holds(set, "NUMBERARRAY Count[2] = {1, 3,};")) << set;
}

TEST(UiFormat, BrokenSourcesFailNamingFileLineAndRule) {
  const struct {
    const char* probe;
    const char* fault;
  } cases[] = {
      {"pict a tex=nosuch size=1,1\n", "99-probe.ui:1: no texture named 'nosuch'"},
      {"font f height=16 face=\"x\"\nfont f height=12 face=\"x\"\n", "99-probe.ui:2: font f is also at"},
      {"texture 1 again file=\"x.png\"\n", "99-probe.ui:1: texture 1 is also taken at"},
      {"texture 999 far file=\"x.png\"\n", "has no entry, and a table runs from 1 without gaps"},
      {"model 64 m TEXT design=text_body rect=0,0,1,1 level=map pict=button\n", ":1: a TEXT widget takes no pict="},
      {"model 64 m LIST design=button rect=0,0,1,1 level=map\n", ":1: a LIST widget cannot draw with button (BUTTON)"},
      {"model 64 m LIST design=list rect=0,0,9,9 level=map\n  TEXT 1 design=text_body rect=0,0,1,1\n",
       ":2: a list holds no widgets"},
      {"model 64 m FRAME design=frame_panel rect=0,0,9,9 level=map\n    TEXT 1 design=text_body rect=0,0,1,1\n",
       ":2: indented deeper"},
      {"model 64 m EDIT design=edit rect=0,0,9,9 level=map caption=\"a\"\n", ":1: an edit box writes into its text"},
      {"model 64 m FRAME design=frame_panel rect=0,0,9,9 level=floor\n", ":1: no level named 'floor'"},
      {"model 64 m FRAME design=frame_panel rect=0,0,9,9 level=map\n  TEXT 1 design=text_body rect=0,0,1,1 level=tip\n",
       ":2: a widget lies on its model's level"},
      {"model 64 m FRAME design=frame_panel rect=9,0,0,9 level=map\n", ":1: rect=LEFT,TOP,RIGHT,BOTTOM"},
      {"model 64 m IMAGE rect=0,0,1,1 level=map pict=check+3\n", ":1: check+3: the range check has entries +0 to +2"},
      {"design d FRAME pict=button frame=8,8 pool=0\n", ":1: VertexNum must be at least 1"},
      {"design d FRAME pict=button pool=8\n", ":1: missing frame="},
      {"design d LIST pict=button frame=4,4 pool=4 up=box down=button thumb=button track=box barw=16 arrowh=16 "
       "thumbh=16\n",
       ":1: up= wants a design of the button family"},
      {"model 64 m BUTTON design=button rect=0,0,9,9 level=map\n  BOX 1 design=box rect=0,0,1,1\n",
       ":2: a box takes color= (all corners) or colors="},
      {"widget 64\n", ":1: unknown statement 'widget'"},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    DatagenRun run = Datagen(dir, c.probe);
    EXPECT_NE(run.rc, 0) << c.probe;
    EXPECT_NE(run.said.find(c.fault), std::string::npos) << c.probe << "said: " << run.said;
  }
}
