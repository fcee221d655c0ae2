/*
 * Builds a small UI world for each test and lets the test drive it. SetUp makes the engine, a
 * headless device and the event recorder; Build then writes and parses the two data bases and
 * creates the managers on top of them. A test sends input with Click, advances with Frame, and
 * checks the calls the device recorded or the events the app collected. Unbuild takes the managers
 * and the trees down again, and TearDown runs it before releasing what SetUp made.
 */
#include "tests/ui/UIFixture.h"

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVSysConfig.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVBitmap.h"

namespace {

// Marks a Text call that only measures its rectangle and draws nothing.
constexpr uint32_t kCalcRect = 0x400;

const char* const kSystemDb = R"(
STRUCT Window = { NUMBER XPosi = -1; NUMBER YPosi = -1; NUMBER Width = 1024; NUMBER Height = 768; NUMBER FullScreen = 0; STRING Caption = "UI"; STRING ClassName = "TarvoWnd"; };
STRUCT Graphic = { NUMBER VSyncWait = 1; NUMBER HALEnable = 1; NUMBER HVPEnable = 1; NUMBER ColorFormat = 32; NUMBER OutputCaps = 0; };
STRUCT Network = { NUMBER Port = 2345; };
)";

// Pictures 1 to 5 and 10 to 12 are textured, the others untextured: 2 the frame
// picture, 3 to 5 the check box states (16 wide), 6 an overlay, 10 to 12
// the animation.
const char* const kResources = R"(
STRINGARRAY Text[] = { "決定", "戻る", "", "", "", "check", "" };
STRUCT GLayer = { STRUCT L1 = { STRING Type = "SPRITE"; }; STRUCT L2 = { STRING Type = "SPRITE_3D"; }; STRUCT L3 = { STRING Type = "FONT"; }; };
STRUCT Font = { STRUCT F1 = { NUMBER Height = 16; NUMBER Weight = 400; STRING Face = "UI"; }; };
STRUCT Texture = { STRUCT T1 = { NUMBER Load = 1; STRING FileName = "tex.bmp"; NUMBER ColorKey = 0; NUMBER Usage = 0; NUMBER Format = 21; NUMBER Pool = 1; NUMBER Filter = 1; }; };
STRUCT Pict = {
  STRUCT P01 = { NUMBER TextureNo = 1; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 4; NUMBER Height = 4; NUMBER Color = 0xFFFFFFFF; };
  STRUCT P02 = { NUMBER TextureNo = 1; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 12; NUMBER Height = 12; NUMBER Color = 0xFF808080; };
  STRUCT P03 = { NUMBER TextureNo = 1; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 16; NUMBER Height = 16; NUMBER Color = 0xFF000003; };
  STRUCT P04 = { NUMBER TextureNo = 1; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 16; NUMBER Height = 16; NUMBER Color = 0xFF000004; };
  STRUCT P05 = { NUMBER TextureNo = 1; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 16; NUMBER Height = 16; NUMBER Color = 0xFF000005; };
  STRUCT P06 = { NUMBER TextureNo = 0; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 4; NUMBER Height = 4; NUMBER Color = 0xFFFFFFFF; };
  STRUCT P07 = { NUMBER TextureNo = 0; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 50; NUMBER Height = 50; NUMBER Color = 0xFF070707; };
  STRUCT P08 = { NUMBER TextureNo = 0; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 1; NUMBER Height = 1; NUMBER Color = 0; };
  STRUCT P09 = { NUMBER TextureNo = 0; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 1; NUMBER Height = 1; NUMBER Color = 0; };
  STRUCT P10 = { NUMBER TextureNo = 1; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 2; NUMBER Height = 2; NUMBER Color = 0xFF00000A; };
  STRUCT P11 = { NUMBER TextureNo = 1; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 2; NUMBER Height = 2; NUMBER Color = 0xFF00000B; };
  STRUCT P12 = { NUMBER TextureNo = 1; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 2; NUMBER Height = 2; NUMBER Color = 0xFF00000C; };
};
STRUCT Bitmap = { STRUCT B1 = { STRING Type = "CREATE"; NUMBER Width = 32; NUMBER Height = 16; NUMBER BitCount = 8; }; };
STRUCT UIDesign = {
  STRUCT D01 = { NUMBER ID = 1; STRING Type = "FRAME"; NUMBER PictNo = 2; NUMBER FrameW = 4; NUMBER FrameH = 4; NUMBER VertexNum = 8; };
  STRUCT D02 = { NUMBER ID = 2; STRING Type = "BUTTON"; NUMBER PictNo = 2; NUMBER FrameW = 2; NUMBER FrameH = 2; NUMBER VertexNum = 8; NUMBER FontNo = 1; NUMBER Style = 0; NUMBER OverVertexNum = 8; };
  STRUCT D03 = { NUMBER ID = 3; STRING Type = "TEXT"; NUMBER FontNo = 1; NUMBER Style = 5; };
  STRUCT D04 = { NUMBER ID = 4; STRING Type = "BOX"; NUMBER VertexNum = 4; };
  STRUCT D05 = { NUMBER ID = 5; STRING Type = "LIST"; NUMBER PictNo = 2; NUMBER FrameW = 5; NUMBER FrameH = 5; NUMBER VertexNum = 4; NUMBER SBarUBtnDesNo = 2; NUMBER SBarDBtnDesNo = 2; NUMBER SBarCBtnDesNo = 2; NUMBER SBarFrameDesNo = 1; NUMBER SBarW = 16; NUMBER SBarUDBtnH = 16; NUMBER SBarCBtnH = 16; };
  STRUCT D06 = { NUMBER ID = 6; STRING Type = "EDIT"; NUMBER PictNo = 2; NUMBER FrameW = 2; NUMBER FrameH = 2; NUMBER VertexNum = 4; NUMBER FontNo = 1; NUMBER Style = 0; NUMBER OverVertexNum = 4; };
  STRUCT D07 = { NUMBER ID = 7; STRING Type = "CHECK"; NUMBER PictBaseNo = 3; NUMBER FontNo = 1; NUMBER Style = 0; };
  STRUCT D08 = { NUMBER ID = 8; STRING Type = "PTNANIM"; NUMBER PictTop = 10; NUMBER PictEnd = 12; NUMBER Hold = 3; };
  STRUCT D09 = { NUMBER ID = 9; STRING Type = "IMAGE3D"; NUMBER VertexNum = 2; };
  STRUCT D10 = { NUMBER ID = 10; STRING Type = "BMPBTN"; NUMBER VertexNum = 4; };
  STRUCT D11 = { NUMBER ID = 11; STRING Type = "LABEL"; NUMBER FontNo = 1; NUMBER Style = 0; };
  STRUCT D12 = { NUMBER ID = 12; STRING Type = "IMAGE"; };
  STRUCT D13 = { NUMBER ID = 13; STRING Type = "BOX"; NUMBER VertexNum = 1; };
  STRUCT D14 = { NUMBER ID = 14; STRING Type = "BOX"; NUMBER VertexNum = 0; };
  STRUCT D15 = { NUMBER ID = 15; STRING Type = "BUTTON"; NUMBER PictNo = 2; NUMBER FrameW = 2; NUMBER FrameH = 2; NUMBER VertexNum = 1; NUMBER FontNo = 1; NUMBER Style = 0; NUMBER OverVertexNum = 2; };
};
)";

}  // namespace

// Codes come back in the order they arrived, repeats included. The element is compared by address
// and not read.
std::vector<int32_t> EventApp::CodesOf(const ZEVUI* ui) const {
  std::vector<int32_t> codes;
  for (const SeenEvent& e : events)
    if (e.ui == ui) codes.push_back(e.code);
  return codes;
}

// Writes one STRUCT of the UIModel tree. Type "EDIT" with name E1, id 2 and design 6 begins
// "STRUCT E1 = { NUMBER ID = 2; STRING Type = "EDIT"; NUMBER DesignNo = 6;". Children land inside
// the braces and so become child records, and since the result ends in "};", siblings can simply
// be concatenated. Each entry in the keys must bring its own semicolon.
std::string Model(const std::string& name, const std::string& type, uint32_t id, uint32_t designNo, const ZEVRect& rect,
                  const std::string& keys, const std::string& children) {
  // Only the fixed part passes through the formatter; keys and children are appended afterwards,
  // so a percent sign in them stays plain text.
  return StrFormat(
             "STRUCT %s = { NUMBER ID = %d; STRING Type = \"%s\"; NUMBER DesignNo = %d; NUMBER Left = %d; NUMBER "
             "Top = %d; NUMBER Right = %d; NUMBER Bottom = %d; ",
             name, id, type, designNo, rect.left, rect.top, rect.right, rect.bottom) +
         keys + " " + children + " };\n";
}

void UITest::SetUp() {
  engine = std::make_unique<ScopedEngine>();
  // The device is shared with the ZEVGraphic that Build makes, so its recorded calls can still be
  // read after Unbuild.
  device = std::make_shared<plat::HeadlessGfxDevice>();
  app = std::make_unique<EventApp>();
}

// Releases the managers in the reverse of the order Build made them, and deletes the trees last,
// once the objects created on them are gone. Resetting an empty pointer does nothing and absent
// trees are skipped, so it also works when Build never ran or Unbuild was already called.
void UITest::Unbuild() {
  ui.reset();
  rsc.reset();
  graphic.reset();
  window.reset();
  sys.reset();
  DeleteSystemAndResourceDbs();
}

void UITest::TearDown() {
  Unbuild();
  app.reset();
  // The engine goes last because Unbuild still works on the data base, and its folder holds the
  // files Build wrote.
  engine.reset();
}

void UITest::Build(const std::string& models, const std::string& extra) {
  const std::string dir = engine->Dir().Path();
  // The relative name lands in the engine's temporary folder, which is the current one. Texture T1
  // names this file, so it is written before any manager is made.
  ZEVBitmap(16, 16, 32).Save("tex.bmp");
  const auto parse = [&](const std::string& prefix, const std::string& text) {
    // The prefix serves twice, as the file's name and as the name of the tree it is parsed into;
    // Unbuild deletes the trees by these same two names.
    const std::string file = dir + "/" + prefix + ".zdb";
    WriteHostFile(file, text);
    ZEVDBMng::GetInstance().ParseFile(file, prefix);
  };
  parse("systemdb", kSystemDb);
  // Without models the UIModel record is left out altogether, not written empty. The extra text
  // follows at the top level, so it can add whole records beside Pict or UIDesign but not entries
  // inside them.
  parse("resourcedb", kResources + (models.empty() ? "" : "STRUCT UIModel = {\n" + models + "};\n") + extra);
  sys = std::make_unique<ZEVSysDBAcs>();
  window = std::make_unique<ZEVWindow>();
  graphic = std::make_unique<ZEVGraphic>(device);
  rsc = std::make_unique<ZEVRscMng>();
  ui = std::make_unique<ZEVUIMng>();
}

// One call is one update, which lets tests count time in frames, such as the 30 updates a caret
// stays off.
void UITest::Frame() {
  ui->Update();
  ui->Draw();
  // Cleared after Update and Draw but before the layers are drawn, so the device's list holds the
  // calls of this frame's DrawLayers alone and nothing from earlier frames.
  device->ClearCalls();
  graphic->DrawLayers();
}

std::vector<std::string> UITest::Texts() const {
  std::vector<std::string> texts;
  // A text that is measured and then drawn would otherwise be listed twice.
  for (const auto& c : device->CallsOf("Text"))
    if (!(c.flags & kCalcRect)) texts.push_back(c.text);
  return texts;
}

// Reads the log file anew at each call and needs the engine, so it can be used from SetUp until
// TearDown releases it.
std::string UITest::Log() const { return engine->Log(); }

void UITest::Click(int32_t x, int32_t y) {
  // The button messages carry no position, so the move has to come first to say where the click
  // falls. Click(20, 20) hits a box spanning 10 to 210 across and 10 to 30 down. Press and release
  // follow with no Update between them.
  ui->OnMouseMove(x, y);
  ui->OnLButtonDown();
  ui->OnLButtonUp();
}
