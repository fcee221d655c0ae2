/*
 * Drives the engine host as a main loop would, with window messages in and begin, draw and end of
 * a frame out, and watches the effect on the recording device. The host takes no arguments, so the
 * window and graphics must be built first.
 */
#include "engine/graphics/ZEVEngineHost.h"
#include "engine/graphics/ZEVGLayerItemFont.h"
#include "platform/common/WindowMessages.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

class EngineHostTest : public GraphicsTest {};

TEST_F(EngineHostTest, RoutesTheWindowAndTheFrame) {
  Build();
  ZEVEngineHost host;
  EXPECT_TRUE(host.WindowExists());
  EXPECT_TRUE(host.WindowActive());
  host.WindowProc(plat::kMsgActivate, 0, 0);
  EXPECT_FALSE(host.WindowActive());

  device->ClearCalls();
  ASSERT_TRUE(host.BeginFrame());
  graphic->AddLayerItem(0, new ZEVGLayerItemFont(0, "frame", 0xFFFFFFFF, 0, {0, 0, 40, 16}));
  host.DrawLayers();
  host.EndFrame();
  EXPECT_EQ(device->CallsOf("Text").size(), 1u);
  EXPECT_EQ(device->CallsOf("Present").size(), 1u);

  // The loss shows up in Present; the next BeginFrame asks the device and refuses the frame while
  // it stays lost.
  device->Script("Present", {plat::kGfxDeviceLost});
  ASSERT_TRUE(host.BeginFrame());
  host.EndFrame();
  device->Script("TestCooperativeLevel", {plat::kGfxDeviceLost});
  EXPECT_FALSE(host.BeginFrame());

  host.DestroyWindow();
  EXPECT_FALSE(host.WindowExists());
}

}  // namespace
