/*
 * Compares the capability report with expected text, first from hand-filled records passed
 * straight to the formatter, then as the devcaps.txt that a start-up leaves in the temporary
 * folder. The formatter ends lines with a bare line feed, while the file has CR LF. The file tests
 * turn the report on through the OutputCaps setting, which is off by default.
 */
#include "engine/graphics/ZEVDevCapsReport.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(DevCapsReport, ModesListEveryFormatAndItsModes) {
  // A format without modes still gets its FORMAT line.
  const std::string text = ZEVDevCapsReport::Modes(
      {{plat::kFmtA1R5G5B5, {}}, {plat::kFmtX8R8G8B8, {{800, 600, 60, 22}, {1024, 768, 75, 22}}}});
  const std::string sep = std::string(74, '/') + "\n";
  EXPECT_EQ(text, sep + "// DisplayMode\n" + sep + "FORMAT D3DFMT_A1R5G5B5\nFORMAT D3DFMT_X8R8G8B8\n" +
                      "→Width=800, Height=600, RefreshRate=60\n→Width=1024, Height=768, RefreshRate=75\n\n" + sep +
                      "// caps\n" + sep);
}

TEST(DevCapsReport, FieldsInOrderWithALinePerSetFlag) {
  plat::GfxCaps caps;
  caps.DeviceType = 2;
  // Values print as signed numbers, so this one reads -2147483647; its two set bits give two flag
  // lines.
  caps.PresentationIntervals = 0x80000001;
  caps.DestBlendCaps = 0xFFFFFFFF;
  caps.TextureOpCaps = 0xFFFFFFFF;
  caps.MaxVertexW = 1.5f;
  const std::string text = ZEVDevCapsReport::Caps(caps);
  EXPECT_EQ(text.substr(0, text.find('\n')), "DeviceType = D3DDEVTYPE_REF");
  EXPECT_NE(text.find("PresentationIntervals = -2147483647\n"
                      "→ドライバは、即時プレゼンテーション スワップ間隔をサポートします。\n"
                      "→ドライバは、スクリーン リフレッシュごとのプレゼンテーション スワップ間隔をサポートします。\n"
                      "CursorCaps = 0\n"),
            std::string::npos);
  EXPECT_NE(text.find("DestBlendCaps = -1\nAlphaCmpCaps = 0\n"), std::string::npos);
  EXPECT_NE(text.find("MaxVertexW = 1.500000\n"), std::string::npos);
  // Two lines come from PresentationIntervals and 26 from TextureOpCaps. DestBlendCaps adds none
  // even with all bits set, as the check above shows.
  EXPECT_EQ(Count(text, "→"), 2u + 26u);
  EXPECT_EQ(Count(text, " = "), 67u);  // the device type and 66 fields
  // Searching from size - 2 skips the final line feed and finds the one before the last line.
  EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), "MaxPixelShader30InstructionSlots = 0\n");

  caps.DeviceType = 7;
  EXPECT_EQ(ZEVDevCapsReport::Caps(caps).substr(0, 15), "DeviceType = 7\n");
}

class DevCapsFileTest : public GraphicsTest {};

TEST_F(DevCapsFileTest, WrittenAtStartUpWithCrLfAndDroppedOnFailure) {
  SystemDb({}, {"NUMBER OutputCaps = 1;"});
  device->modes = {{640, 480, 60, plat::kFmtX8R8G8B8}};
  Build();
  const std::string report = ReadFile("devcaps.txt");
  EXPECT_NE(report.find("FORMAT D3DFMT_X8R8G8B8\r\n→Width=640, Height=480, RefreshRate=60\r\n"), std::string::npos);
  EXPECT_NE(report.find("DeviceType = D3DDEVTYPE_HAL\r\n"), std::string::npos);
  // Equal counts mean that no line feed stands without its carriage return.
  EXPECT_EQ(Count(report, "\n"), Count(report, "\r\n"));

  Unbuild();
  // Unbuild removed the settings and replaced the device, so both are prepared again before the
  // second start.
  SystemDb({}, {"NUMBER OutputCaps = 1;"});
  device->Script("GetCaps", {plat::kGfxNotAvailable});
  Build();  // the failing report does not stop the start-up
  const std::string part = ReadFile("devcaps.txt");
  EXPECT_NE(part.find("// caps\r\n"), std::string::npos);
  EXPECT_EQ(part.find("DeviceType"), std::string::npos);
  EXPECT_EQ(graphic->GetLastFailure(), plat::kGfxNotAvailable);
}

TEST_F(DevCapsFileTest, NotWrittenWhenTheSettingIsOff) {
  Build();
  EXPECT_EQ(ReadFile("devcaps.txt"), "");
}

}  // namespace
