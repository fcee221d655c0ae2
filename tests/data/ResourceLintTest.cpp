// The resource lint on the shipped game folder and its widget tables, and
// on broken copies of a small resource data base, each of which it must
// report with the file, the record and the broken rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVBitmap.h"
#include "game/app/SetupScene.h"
#include "game/screen/ChatInput.h"
#include "game/screen/ListPopup.h"
#include "game/screen/MessageLog.h"
#include "game/screen/ToolTip.h"
#include "game/screen/YesnoPopup.h"
#include "tests/data/ResourceLint.h"
#include "tests/support/ScopedEngine.h"
#include "tests/support/TestGameDir.h"

namespace fs = std::filesystem;

namespace {

// Runs the lint twice over: once on the shipped game folder, which must give an empty report, and
// then on a small in-memory data base that is sound as it stands. Lint() takes that text, swaps at
// most one piece of it, writes it with its bitmaps into the engine's folder, parses it and hands
// back the report as one string. The tests compare that string with the empty one for sound data,
// or search it for the expected fault. Nothing is shared between runs but the constant fixture
// text, so each broken copy differs from the sound one by a single edit.
std::vector<fs::path> WidgetTables() {
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(fs::path(TestDataSourceDir()) / ".." / "tests" / "data" / "widgets"))
    if (e.path().extension() == ".tsv") files.push_back(e.path());
  // A directory iterator gives files in no set order; sorting keeps the order of the faults in the
  // report the same on every machine.
  std::sort(files.begin(), files.end());
  return files;
}

// Two levels (layers 1-3, 4-6); a window (model 1) with a button, a list
// whose rows are model 2 and a bitmap button; the set that shows them. Both
// textures load at start-up; the list's scroll-bar track alone draws from
// the second.
const char* const kFixture = R"(STRINGARRAY Text[] = { "OK", "A caption far too long for its button" };
STRUCT Pict = {
  STRUCT P001 = { NUMBER TextureNo = 1; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 16; NUMBER Height = 16; NUMBER Color = 0xFFFFFFFF; };
  STRUCT P002 = { NUMBER TextureNo = 1; NUMBER XOffset = 16; NUMBER YOffset = 0; NUMBER Width = 16; NUMBER Height = 16; NUMBER Color = 0xFFFFFFFF; };
  STRUCT P003 = { NUMBER TextureNo = 2; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 16; NUMBER Height = 16; NUMBER Color = 0xFFFFFFFF; };
};
STRUCT Bitmap = { STRUCT B001 = { STRING Type = "FILE"; STRING FileName = "mask.bmp"; }; };
STRUCT GLayer = {
  STRUCT L1 = { STRING Type = "SPRITE_3D"; }; STRUCT L2 = { STRING Type = "SPRITE"; }; STRUCT L3 = { STRING Type = "FONT"; };
  STRUCT L4 = { STRING Type = "SPRITE_3D"; }; STRUCT L5 = { STRING Type = "SPRITE"; }; STRUCT L6 = { STRING Type = "FONT"; };
};
STRUCT Font = { STRUCT F001 = { NUMBER Height = 16; NUMBER Weight = 0; STRING Face = "Mono"; }; };
STRUCT Texture = {
  STRUCT T001 = { NUMBER Load = 1; STRING FileName = "tex.bmp"; NUMBER ColorKey = 0; NUMBER Usage = 0; NUMBER Format = 21; NUMBER Pool = 1; NUMBER Filter = 1; };
  STRUCT T002 = { NUMBER Load = 1; STRING FileName = "tex.bmp"; NUMBER ColorKey = 0; NUMBER Usage = 0; NUMBER Format = 21; NUMBER Pool = 1; NUMBER Filter = 1; };
};
STRUCT UIDesign = {
  STRUCT D001 = { NUMBER ID = 1; STRING Type = "FRAME"; NUMBER PictNo = 1; NUMBER FrameW = 4; NUMBER FrameH = 4; NUMBER VertexNum = 4; };
  STRUCT D002 = { NUMBER ID = 2; STRING Type = "BUTTON"; NUMBER PictNo = 1; NUMBER FrameW = 4; NUMBER FrameH = 4; NUMBER VertexNum = 12; NUMBER FontNo = 1; NUMBER Style = 0x25; NUMBER OverVertexNum = 12; };
  STRUCT D003 = { NUMBER ID = 3; STRING Type = "LIST"; NUMBER PictNo = 1; NUMBER FrameW = 4; NUMBER FrameH = 4; NUMBER VertexNum = 2; NUMBER SBarUBtnDesNo = 2; NUMBER SBarDBtnDesNo = 2; NUMBER SBarCBtnDesNo = 2; NUMBER SBarFrameDesNo = 5; NUMBER SBarW = 16; NUMBER SBarUDBtnH = 16; NUMBER SBarCBtnH = 16; };
  STRUCT D004 = { NUMBER ID = 4; STRING Type = "BMPBTN"; NUMBER VertexNum = 4; };
  STRUCT D005 = { NUMBER ID = 5; STRING Type = "FRAME"; NUMBER PictNo = 3; NUMBER FrameW = 4; NUMBER FrameH = 4; NUMBER VertexNum = 1; };
};
STRUCT UIModel = {
  STRUCT M001 = { NUMBER ID = 1; STRING Type = "FRAME"; NUMBER DesignNo = 1; NUMBER Left = 0; NUMBER Top = 0; NUMBER Right = 200; NUMBER Bottom = 200; NUMBER GLayerNo = 1;
    STRUCT W10 = { NUMBER ID = 10; STRING Type = "BUTTON"; NUMBER DesignNo = 2; NUMBER Left = 8; NUMBER Top = 8; NUMBER Right = 72; NUMBER Bottom = 32; NUMBER GLayerNo = 1; NUMBER TextGLayerNo = 3; NUMBER TextNo = 1; NUMBER Color = 0xFF000000; };
    STRUCT W11 = { NUMBER ID = 11; STRING Type = "LIST"; NUMBER DesignNo = 3; NUMBER Left = 8; NUMBER Top = 40; NUMBER Right = 190; NUMBER Bottom = 190; NUMBER GLayerNo = 1; };
    STRUCT W12 = { NUMBER ID = 12; STRING Type = "BMPBTN"; NUMBER DesignNo = 4; NUMBER Left = 0; NUMBER Top = 0; NUMBER Right = 16; NUMBER Bottom = 16; NUMBER GLayerNo = 1; NUMBER PictNo = 1; NUMBER BitmapNo = 1; NUMBER OverPictNo = 2; };
  };
  STRUCT M002 = { NUMBER ID = 2; STRING Type = "BUTTON"; NUMBER DesignNo = 2; NUMBER Left = 0; NUMBER Top = 0; NUMBER Right = 160; NUMBER Bottom = 20; NUMBER GLayerNo = 1; NUMBER TextGLayerNo = 3; NUMBER TextNo = 0; NUMBER Color = 0xFFFFFFFF; };
};
STRUCT UIOpenSet = { STRUCT S001 = { NUMBERARRAY Model[2] = { 1, 2, }; NUMBERARRAY Count[2] = { 1, 0, }; NUMBERARRAY List[2] = { 0, 11, }; }; };
)";

// The fixture with one piece of text replaced, its files beside it.
std::string Lint(const ScopedEngine& engine, const std::string& from = "", const std::string& to = "",
                 const std::string& widgets = "") {
  // Works on a copy, so an edit never reaches the next call.
  std::string text = kFixture;
  if (!from.empty()) {
    const size_t at = text.find(from);
    // A pattern that no longer matches the fixture comes back as a non-empty report. It equals no
    // empty string and holds none of the expected faults, so the test fails with this text instead
    // of quietly linting the unedited fixture.
    if (at == std::string::npos) return "the fixture holds no " + from;
    // Only the first match is replaced. A pattern must therefore be long enough to hit the wanted
    // record first: "tex.bmp" stands in T001 and T002, and the edit reaches T001 alone.
    text.replace(at, from.size(), to);
  }
  const std::string dir = engine.Dir().Path();
  // The size matters to the picture rule: P002 starts at 16 and is 16 wide, so it ends exactly at
  // the right edge, 32. Moved to 24 it would end at 40 and be reported.
  ZEVBitmap(32, 16, 24).Save(dir + "/tex.bmp");
  ZEVBitmap(16, 16, 8).Save(dir + "/mask.bmp");
  // Written on every run though the sound fixture never names it, so that the mask case breaks the
  // depth rule and not the one about missing files.
  ZEVBitmap(16, 16, 24).Save(dir + "/mask24.bmp");
  WriteHostFile(dir + "/fixture.zdb", text);
  ZEVDBMng db(0);
  db.ParseFile(dir + "/fixture.zdb", "resourcedb");
  // The lint keeps a reference to the data base, so db has to outlive it. The last argument is the
  // name that opens the fault lines, as in "fixture.zdb: resourcedb.Pict.P001: ...".
  ResourceLint lint(db, dir, "fixture.zdb");
  lint.Tables();
  lint.StartUpTexturesOnly({1, 2}, "the set-up scene");
  // Without table text no widget table is checked, and the report covers the data base alone.
  if (!widgets.empty()) {
    WriteHostFile(dir + "/widgets.tsv", widgets);
    lint.WidgetTable(dir + "/widgets.tsv");
  }
  return lint.Report();
}

}  // namespace

// An empty report is the pass mark. Comparing the whole string, rather than testing for emptiness,
// makes a failure print every fault at once.
TEST(ResourceLint, TheShippedGameFolderAndItsWidgetTablesPass) {
  ScopedEngine engine;
  ZEVDBMng db(0);
  const std::string resource = TestGameDir() + "/resource.zdb";
  db.ParseFile(resource, "resourcedb");
  ResourceLint lint(db, TestGameDir());
  lint.Tables();
  // The set-up screen: its own models and those it shares with the main
  // screen (chat input, tip, message log, popups).
  lint.StartUpTexturesOnly(
      {SetupScene::kHeaderModel, SetupScene::kListModel, SetupScene::kRowModel, SetupScene::kCommentModel,
       SetupScene::kConnectModel, SetupScene::kSideModel, SetupScene::kOptionsModel, SetupScene::kButtonsModel,
       ChatInput::kModel, ToolTip::kModel, MessageLog::kModel, MessageLog::kRowModel, ListPopup::kBoxModel,
       ListPopup::kRowModel, YesnoPopup::kBoxModel},
      "the set-up scene");
  for (const fs::path& table : WidgetTables()) lint.WidgetTable(table.string());
  EXPECT_EQ(lint.Report(), "");
}

// The baseline for the broken copies: since the unedited fixture reports nothing, a fault found in
// a copy comes from its edit. The table's first line also shows that a line starting with # is
// accepted without a fault.
TEST(ResourceLint, TheFixtureIsSound) {
  ScopedEngine engine;
  EXPECT_EQ(Lint(engine, "", "", "# model/.../id class\n1\tFRAME\n1/11\tLIST\n2\tBUTTON\n"), "");
}

// The text case can be worked out by hand. Text 2 has 37 characters, and 296 pixels make 8 for
// each in the font of height 16. W10 is 64 x 24, and the 4-pixel frame of its design on each side
// leaves 56 x 16. In the last case widget 12 does exist in model 1, but it is a BMPBTN and so
// cannot hold the rows.
TEST(ResourceLint, BrokenCopiesAreReportedWithFileRecordAndRule) {
  const struct {
    // Must occur in the fixture word for word, spaces included, and its first occurrence must be
    // the one meant.
    const char* from;
    const char* to;
    // May be just a part of the fault line, as it is searched for and not compared.
    const char* fault;
  } cases[] = {
      {"P001 = { NUMBER TextureNo = 1", "P001 = { NUMBER TextureNo = 5",
       "fixture.zdb: resourcedb.Pict.P001: names texture 5"},
      {"XOffset = 16;", "XOffset = 24;", "resourcedb.Pict.P002: the picture reaches outside its texture (32 x 16)"},
      {"W11 = { NUMBER ID = 11; STRING Type = \"LIST\"; NUMBER DesignNo = 3",
       "W11 = { NUMBER ID = 11; STRING Type = \"LIST\"; NUMBER DesignNo = 1",
       "resourcedb.UIModel.M001.W11: a LIST widget cannot draw with design 1 (FRAME)"},
      {"\"BMPBTN\"; NUMBER VertexNum = 4", "\"BMPBTN\"; NUMBER VertexNum = 0",
       "resourcedb.UIDesign.D004: VertexNum is 0: a pool must hold at least 1 buffer"},
      {"NUMBER VertexNum = 12;", "NUMBER VertexNum = 8;",
       "resourcedb.UIDesign.D002: VertexNum 8 holds fewer than the 11 buffers its widgets take in one frame in "
       "resourcedb.UIOpenSet.S001"},
      {"\"tex.bmp\"", "\"gone.bmp\"", "resourcedb.Texture.T001: the file gone.bmp is missing or does not load"},
      {"\"mask.bmp\"", "\"mask24.bmp\"", "resourcedb.Bitmap.B001: a bitmap button's mask has 24 bits a pixel"},
      {"NUMBER TextGLayerNo = 3; NUMBER TextNo = 1", "NUMBER TextGLayerNo = 2; NUMBER TextNo = 1",
       "W10: TextGLayerNo 2 is a SPRITE layer, a BUTTON widget draws there on a FONT layer"},
      {"NUMBER Bottom = 32; NUMBER GLayerNo = 1", "NUMBER Bottom = 32; NUMBER GLayerNo = 4",
       "W10: GLayerNo 4 lies on another level"},
      {"M002 = { NUMBER ID = 2", "M002 = { NUMBER ID = 5", "M002: the top widget's ID 5 is not the model's number 2"},
      {"NUMBER TextNo = 1; NUMBER Color = 0xFF000000", "NUMBER TextNo = 2; NUMBER Color = 0xFF000000",
       "W10: its text needs 296 x 16 pixels, the widget gives 56 x 16"},
      {"L2 = { STRING Type = \"SPRITE\"", "L2 = { STRING Type = \"FONT\"",
       "L2: layer 2 is FONT, its level's triple wants SPRITE"},
      {"T001 = { NUMBER Load = 1", "T001 = { NUMBER Load = 0",
       "resourcedb.UIModel.M001.W12: draws picture 1 from texture 1, which does not load at start-up, and the "
       "set-up scene loads no texture of its own"},
      {"T002 = { NUMBER Load = 1", "T002 = { NUMBER Load = 0", "M001.W11: draws picture 3 from texture 2"},
      {"List[2] = { 0, 11, }", "List[2] = { 0, 12, }", "S001: rows of model 2 need a list 12 in the set"},
  };
  for (const auto& c : cases) {
    // A new engine for each case, so that no case runs in the one an earlier case used.
    ScopedEngine engine;
    const std::string report = Lint(engine, c.from, c.to);
    // Looks for the expected fault only, as one edit can break more than one record: with T001 no
    // longer loading at start-up, each widget that draws from it is at fault, not just W12.
    EXPECT_NE(report.find(c.fault), std::string::npos) << c.to << "\n" << report;
  }
}

TEST(ResourceLint, AWidgetTheCodeNamesMustBeThereAndOfItsClass) {
  ScopedEngine engine;
  const std::string report = Lint(engine, "", "", "1/11\tLIST\n1/13\tBUTTON\n1/10\tEDIT\n3\tFRAME\n2/10\tTEXT\n");
  for (const char* fault : {"widgets.tsv:2: 1/13: no widget 13 directly below 1",
                            "widgets.tsv:3: 1/10: is a BUTTON widget, the code takes it for a EDIT",
                            "widgets.tsv:4: 3: no model 3", "widgets.tsv:5: 2/10: no widget 10 directly below 2"})
    EXPECT_NE(report.find(fault), std::string::npos) << fault << "\n" << report;
  // The sound line must stay out of the report, which a lint that faulted every line would fail.
  EXPECT_EQ(report.find("widgets.tsv:1:"), std::string::npos) << report;
}
