/*
 * Builds textures from database text against a recording device and follows them through loading,
 * size queries, release and destruction. The device's count of live textures shows whether a step
 * created or freed one.
 */
#include "engine/graphics/ZEVTexture.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

class TextureTest : public GraphicsTest {};

TEST_F(TextureTest, LoadsAtImageSizeWithTheColourKey) {
  WriteBmp32("DATA/keyed.bmp", 3, 2, {0xFF000000, 0xFF123456, 0xFFFF00FF, 0xFF000000, 0xFF000001, 0xFFFFFFFF});
  // T1 has a colour key and loads during Build; T2 has key 0, which keys nothing, and waits for
  // Load. The backslash in the names reaches the file written above with a slash.
  Build(R"(
STRUCT Texture = {
  STRUCT T1 = { NUMBER Load = 1; STRING FileName = "DATA\keyed.bmp"; NUMBER ColorKey = 0xFF000000; NUMBER Usage = 0; NUMBER Format = 21; NUMBER Pool = 1; NUMBER Filter = 1; };
  STRUCT T2 = { NUMBER Load = 0; STRING FileName = "DATA\keyed.bmp"; NUMBER ColorKey = 0; NUMBER Usage = 0; NUMBER Format = 21; NUMBER Pool = 1; NUMBER Filter = 1; };
};
)");
  ZEVTexture& keyed = *graphic->GetTexture(1);
  ASSERT_TRUE(keyed.IsLoaded());
  ZEVSurfaceDesc desc;
  keyed.GetSize(desc);
  EXPECT_EQ(desc.Width, 3u);  // no rounding up to a power of two
  EXPECT_EQ(desc.Height, 2u);
  EXPECT_EQ(device->TextureImage(keyed.GetDeviceTexture())->pixels,
            (std::vector<uint32_t>{0, 0xFF123456, 0xFFFF00FF, 0, 0xFF000001, 0xFFFFFFFF}));

  ZEVTexture& later = *graphic->GetTexture(2);
  EXPECT_FALSE(later.IsLoaded());
  // The size can't be asked for before the texture is loaded.
  EXPECT_EQ(RaisedCode([&] { later.GetSize(desc); }), kExcDeviceFailed);
  later.Load();
  later.Load();
  // One call is T1's from Build, the other T2's.
  EXPECT_EQ(device->CallsOf("LoadTexture").size(), 2u);  // the second Load does nothing
  EXPECT_EQ(device->TextureImage(later.GetDeviceTexture())->pixels[0], 0xFF000000u);

  EXPECT_EQ(device->LiveTextures(), 2u);
  later.Release();
  EXPECT_FALSE(later.IsLoaded());
  EXPECT_EQ(device->LiveTextures(), 1u);
  later.Load();
  EXPECT_TRUE(later.IsLoaded());
  // Destroying the graphics object frees the textures still loaded, here both.
  graphic.reset();
  EXPECT_EQ(device->LiveTextures(), 0u);
}

TEST_F(TextureTest, AFileThatDoesNotLoadIsRefused) {
  WriteFile("bad.png", "not an image");
  EXPECT_EQ(
      RaisedCode([&] {
        Build(
            "STRUCT Texture = { STRUCT T1 = { NUMBER Load = 1; STRING FileName = \"bad.png\"; NUMBER ColorKey = 0; "
            "NUMBER Usage = 0; NUMBER Format = 21; NUMBER Pool = 1; NUMBER Filter = 1; }; };");
      }),
      kExcInvalidRecord);
  // A refused texture must leave nothing behind on the device.
  EXPECT_EQ(device->LiveTextures(), 0u);
}

}  // namespace
