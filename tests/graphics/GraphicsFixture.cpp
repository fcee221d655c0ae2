/*
 * Sets up the graphics tests: an engine in a temporary folder, settings and resource tables
 * written there as text and parsed into the shared manager, then settings access, window and
 * graphics made on a headless device. A test may call SystemDb and script the device before Build;
 * what it leaves out is filled from the defaults. Unbuild undoes Build, so that one test can go
 * through several configurations.
 */
#include "tests/graphics/GraphicsFixture.h"

#include <cstdlib>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVSysConfig.h"
#include "engine/db/ZEVDBMng.h"
#include "tools/support/DemoFrame.h"

namespace {

const std::vector<std::string> kWindowDefaults = {"NUMBER XPosi = -1;",
                                                  "NUMBER YPosi = -1;",
                                                  "NUMBER Width = 1024;",
                                                  "NUMBER Height = 768;",
                                                  "NUMBER FullScreen = 0;",
                                                  "STRING Caption = \"タルヴォ\";",
                                                  "STRING ClassName = \"TarvoWnd\";"};
const std::vector<std::string> kGraphicDefaults = {"NUMBER VSyncWait = 1;", "NUMBER HALEnable = 1;",
                                                   "NUMBER HVPEnable = 1;", "NUMBER ColorFormat = 32;",
                                                   "NUMBER OutputCaps = 0;"};

// The key is all text before the equals sign, as in "NUMBER Width ", so an override must repeat
// the type and the spacing of the default.
std::string KeyOf(const std::string& line) { return line.substr(0, line.find('=')); }

// Works on a copy, so the defaults stay as they are for the next call. An override whose key
// matches no default is ignored, and of two with the same key the later wins.
std::string Lines(std::vector<std::string> lines, const std::vector<std::string>& overrides) {
  for (const std::string& o : overrides)
    for (std::string& line : lines)
      if (KeyOf(line) == KeyOf(o)) line = o;
  std::string out;
  for (const std::string& line : lines) out += "  " + line + "\n";
  return out;
}

}  // namespace

void GraphicsTest::SetUp() {
  engine = std::make_unique<ScopedEngine>();
  dir = engine->Dir().Path();
  device = std::make_shared<plat::HeadlessGfxDevice>();
}

// Goes in the reverse order of Build, then removes the data bases.
void GraphicsTest::Unbuild() {
  graphic.reset();
  window.reset();
  sys.reset();
  // Scripts and recorded calls go with the old device, so a test must script again after this.
  device = std::make_shared<plat::HeadlessGfxDevice>();
  DeleteSystemAndResourceDbs();
}

void GraphicsTest::TearDown() {
  // Comes before the engine is dropped, so the objects and data bases are cleared while it still
  // runs.
  Unbuild();
  engine.reset();
}

std::string GraphicsTest::WriteFile(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = dir / name;
  // The name may contain subfolders, which are created first.
  std::filesystem::create_directories(path.parent_path());
  WriteHostFile(path.string(), bytes);
  return path.string();
}

std::string GraphicsTest::ReadFile(const std::string& name) const { return ReadHostFile((dir / name).string()); }

void GraphicsTest::Parse(const std::string& prefix, const std::string& text) {
  ZEVDBMng::GetInstance().ParseFile(WriteFile(prefix + ".zdb", text), prefix);
}

void GraphicsTest::SystemDb(const std::vector<std::string>& windowLines, const std::vector<std::string>& graphicLines) {
  Parse("systemdb", "STRUCT Window = {\n" + Lines(kWindowDefaults, windowLines) + "};\nSTRUCT Graphic = {\n" +
                        Lines(kGraphicDefaults, graphicLines) + "};\nSTRUCT Network = { NUMBER Port = 2345; };\n");
}

void GraphicsTest::Build(const std::string& resourceText) {
  // Settings parsed earlier by the test are kept; the defaults are used only if there are none.
  if (!ZEVDBMng::GetInstance().FindRecord("systemdb", 0, false)) SystemDb();
  if (!resourceText.empty()) Parse("resourcedb", resourceText);
  sys = std::make_unique<ZEVSysDBAcs>();
  window = std::make_unique<ZEVWindow>();
  graphic = std::make_unique<ZEVGraphic>(device);
}

std::string GraphicsTest::WriteBmp32(const std::string& name, uint32_t width, uint32_t height,
                                     const std::vector<uint32_t>& pixels) const {
  const std::filesystem::path path = dir / name;
  std::filesystem::create_directories(path.parent_path());
  demo::WriteBmp32(path.string(), width, height, pixels);
  return path.string();
}

std::string GraphicsTest::Log() const { return engine->Log(); }
