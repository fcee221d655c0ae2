#include <cstdlib>
#include <filesystem>

#include "platform/sdl/SdlGfxDevice.h"
#include "platform/sdl/SdlMainWindow.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tools/support/DemoFrame.h"

namespace {

// The scene on the real backend in a real window (under Xvfb in CI),
// compared with the image it must give; the screenshot is kept beside the
// test program as "display_frame.bmp" for a person to look at.
class DisplayTest : public GraphicsTest {
 protected:
  void SetUp() override {
    startDir = std::filesystem::current_path();
    GraphicsTest::SetUp();
  }
  std::filesystem::path startDir;
};

TEST_F(DisplayTest, SceneMatchesItsReferenceImage) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  const std::string keep = (startDir / "display_frame.bmp").string();

  plat::SdlMainWindow sdlWindow;
  if (!sdlWindow.Create("描画の確認", -1, -1, demo::kWidth, demo::kHeight, false)) GTEST_SKIP() << "no window";
  auto real = std::make_shared<plat::SdlGfxDevice>(static_cast<SDL_Window*>(sdlWindow.Native()));
  demo::WriteTexture("demo.bmp");
  Parse("systemdb", demo::SystemText());
  Parse("resourcedb", demo::ResourceText());
  sys = std::make_unique<ZEVSysDBAcs>();
  window = std::make_unique<ZEVWindow>();
  graphic = std::make_unique<ZEVGraphic>(real);

  ASSERT_EQ(graphic->BeginFrame(), 1u);
  demo::QueueFrame(*graphic);
  graphic->DrawLayers();
  plat::ArgbImage shot;
  ASSERT_TRUE(real->ReadPixels(shot));
  graphic->EndFrame();
  demo::WriteBmp32(keep, shot.width, shot.height, shot.pixels);

  ASSERT_EQ(shot.width, uint32_t(demo::kWidth));
  ASSERT_EQ(shot.height, uint32_t(demo::kHeight));
  const std::vector<uint32_t> expected = demo::ExpectedFrame();
  int differing = 0, ink = 0;
  for (int32_t y = 0; y < demo::kHeight; ++y)
    for (int32_t x = 0; x < demo::kWidth; ++x) {
      const uint32_t got = shot.pixels[size_t(y) * shot.width + x] & 0x00FFFFFF;
      const ZEVRect& t = demo::kTextRect;
      if (x >= t.left && x < t.right && y >= t.top && y < t.bottom) {
        ink += got != 0;
        continue;
      }
      const uint32_t want = expected[size_t(y) * demo::kWidth + x];
      for (int c = 0; c < 24; c += 8)
        if (std::abs(int((got >> c) & 0xFF) - int((want >> c) & 0xFF)) > 2) {
          ++differing;
          break;
        }
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink, 40);  // the text was drawn
  graphic.reset();     // the renderer goes before its window
}

}  // namespace
