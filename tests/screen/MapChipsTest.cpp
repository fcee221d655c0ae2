// The area chips cut from the source map: the 8-bit operations and the
// image of a chip (bounds, outline, shading, palette, file bytes), and the
// cache of the chip files, which serves only as a whole.
#include <filesystem>
#include <functional>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVBitmapIF_8.h"
#include "engine/graphics/ZEVRscMng.h"
#include "game/screen/Bmp8Ops.h"
#include "game/screen/MapChips.h"
#include "tests/screen/ScreenFixture.h"
#include "tests/support/RaisedCode.h"

namespace fs = std::filesystem;

namespace {

// The pixels of a bitmap, one row a line, values as numbers.
std::vector<std::vector<int>> Pixels(ZEVBitmap& bitmap) {
  ZEVBitmapIF_8 view(&bitmap);
  std::vector<std::vector<int>> rows(size_t(view.GetHeight()), std::vector<int>(size_t(view.GetWidth())));
  for (int32_t y = 0; y < view.GetHeight(); ++y)
    for (int32_t x = 0; x < view.GetWidth(); ++x) rows[size_t(y)][size_t(x)] = view.GetPixel(x, y).index;
  return rows;
}

class MapChipsTest : public ::testing::Test {
 protected:
  MapChipsTest() {
    MoveEngineRootHere();
    fs::create_directories("DATA/tmp");
  }
  ~MapChipsTest() override {
    rsc.reset();
    DeleteSystemAndResourceDbs();
  }
  // The resource bitmaps the chips use: 1 the map file, 3 to 49 the chips.
  void Resources(const std::string& mapFile = "DATA\\map.bmp") {
    std::string table =
        "STRUCT Bitmap = {\n STRUCT B1 = { STRING Type = \"FILE\"; STRING FileName = \"" + mapFile + "\"; };\n";
    for (int b = 2; b <= 49; ++b)
      table += " STRUCT B" + std::to_string(b) +
               " = { STRING Type = \"CREATE\"; NUMBER Width = 0; NUMBER Height = 0; NUMBER BitCount = 8; };\n";
    WriteHostFile("chips.zdb", table + "};\n");
    rsc.reset();
    DeleteSystemAndResourceDbs();
    ZEVDBMng::GetInstance().ParseFile("chips.zdb", "resourcedb");
    rsc = std::make_unique<ZEVRscMng>();
  }
  ZEVBitmap& ChipBitmap(int i) { return *rsc->GetBitmap(MapChips::kFirstChipBitmap + uint32_t(i)); }
  static void Age(const std::string& file, int seconds) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
  }
  static fs::file_time_type Time(const std::string& file) { return fs::last_write_time(file); }

  ScopedEngine engine;
  std::unique_ptr<ZEVRscMng> rsc;
};

TEST_F(MapChipsTest, AChipIsOutlinedAndShadedInsideItsBounds) {
  WriteSourceMap({"........", ".11111..", ".11111..", ".11.....", ".11.....", "........"});
  Resources();
  const MapChips chips;
  ASSERT_EQ(chips.Chips().size(), 1u);
  const ZEVRect r = chips.Chips()[0].rect;
  EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}), (std::vector<int32_t>{1, 1, 6, 5}));
  // The first row and column and the last two of each are outline; an
  // outside pixel next to an unmarked region pixel is outline too; the
  // inside is shaded by its nearest outline (here one step: 136 - 16).
  EXPECT_EQ(Pixels(ChipBitmap(0)),
            (std::vector<std::vector<int>>{
                {255, 255, 255, 255, 255}, {255, 120, 120, 255, 255}, {255, 255, 255, 255, 0}, {255, 255, 0, 0, 0}}));
  const uint8_t* palette = ChipBitmap(0).GetPalette();
  const std::pair<int, int> entries[] = {{0, 0}, {1, 255}, {2, 254}, {120, 143}, {255, 16}};
  for (const auto& [k, v] : entries)
    for (int byte = 0; byte < 4; ++byte) EXPECT_EQ(palette[k * 4 + byte], v) << k;
  // The file: headers, the palette of 256 entries, four rows of 8 bytes
  // (5 rounded up), the bottom row first.
  const std::string file = ReadHostFile("DATA/tmp/MapBmp_00.bmp");
  ASSERT_EQ(file.size(), 14u + 40 + 1024 + 4 * 8);
  EXPECT_EQ(file.substr(0, 2), "BM");
  EXPECT_EQ(uint8_t(file[14 + 14]), 8) << "8 bits a pixel";
  EXPECT_EQ(file.substr(1078, 8), std::string("\xff\xff\x00\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(file.substr(1078 + 24, 8), std::string("\xff\xff\xff\xff\xff\x00\x00\x00", 8));
}

TEST_F(MapChipsTest, DeepInsideTheShadeFollowsTheNearestOutline) {
  // A region of 14 x 12: the middle lies 5 steps from the top and bottom
  // outline rows that the rays may reach (the last row counts as outside).
  std::vector<std::string> rows(14, std::string(16, '.'));
  for (int y = 1; y <= 12; ++y) rows[size_t(y)].replace(1, 14, std::string(14, '1'));
  WriteSourceMap(rows);
  Resources();
  const MapChips chips;
  const auto pixels = Pixels(ChipBitmap(0));
  EXPECT_EQ(pixels[5][6], 136 - 16 * 5);
  EXPECT_EQ(pixels[1][1], 136 - 16);
  EXPECT_EQ(pixels[2][3], 136 - 16 * 2);
  EXPECT_EQ(pixels[11][13], 255);
}

TEST_F(MapChipsTest, NarrowRegionsAreAllOutline) {
  WriteSourceMap({".......", ".1.222.", ".1.222.", ".1.222.", "......."});
  Resources();
  const MapChips chips;
  ASSERT_EQ(chips.Chips().size(), 2u);
  EXPECT_EQ(Pixels(ChipBitmap(0)), (std::vector<std::vector<int>>{{255}, {255}, {255}}));
  EXPECT_EQ(Pixels(ChipBitmap(1)), std::vector<std::vector<int>>(3, std::vector<int>(3, 255)));
}

TEST_F(MapChipsTest, TheCacheServesOnlyAsAWhole) {
  // Values 1, 2 and 4: three chips, the third of value 4.
  WriteSourceMap({"........", ".112244.", ".112244.", "........"});
  Resources();
  Age("DATA/map.bmp", 100);
  {
    const MapChips first;
    EXPECT_FALSE(first.FromCache());
    ASSERT_EQ(first.Chips().size(), 3u);
    EXPECT_EQ(first.Chips()[2].value, 4);
  }
  for (const char* f : {"DATA/tmp/MapBmp_00.bmp", "DATA/tmp/MapBmp_01.bmp", "DATA/tmp/MapBmp_02.bmp"}) Age(f, 50);
  const auto before = Time("DATA/tmp/MapBmp_00.bmp");
  const auto cacheBefore = Time("DATA/tmp/mapbmp.zdb");
  {
    Resources();
    const MapChips second;
    EXPECT_TRUE(second.FromCache());
    ASSERT_EQ(second.Chips().size(), 3u);
    EXPECT_EQ(second.Chips()[2].value, 4) << "the gap in the values changes nothing";
    EXPECT_EQ(second.Chips()[2].rect.left, 5);
    EXPECT_EQ(Pixels(ChipBitmap(2)).size(), 2u);
  }
  EXPECT_EQ(Time("DATA/tmp/MapBmp_00.bmp"), before);
  EXPECT_EQ(Time("DATA/tmp/mapbmp.zdb"), cacheBefore) << "nothing to write back";

  // Each of these makes the whole cache unusable: every chip is built.
  const std::function<void()> breaks[] = {
      [] { fs::remove("DATA/tmp/MapBmp_01.bmp"); },
      [] { Age("DATA/map.bmp", 10); },  // the source is newer than the chips
      [] {
        WriteSourceMap({"........", ".112244.", ".112233.", "........"});
      },  // one chip more
      [] {
        WriteSourceMap({".........", ".112244..", ".112244..", "........."});
      },  // another size
      [] {
        std::string text = ReadHostFile("DATA/tmp/mapbmp.zdb");
        text.replace(text.find("left"), 4, "lift");  // a chip's records incomplete
        WriteHostFile("DATA/tmp/mapbmp.zdb", text);
      },
  };
  for (size_t i = 0; i < std::size(breaks); ++i) {
    WriteSourceMap({"........", ".112244.", ".112244.", "........"});
    Age("DATA/map.bmp", 100);
    {
      Resources();
      const MapChips rebuilt;
    }
    for (const char* f : {"DATA/tmp/MapBmp_00.bmp", "DATA/tmp/MapBmp_01.bmp", "DATA/tmp/MapBmp_02.bmp"}) Age(f, 50);
    const auto aged = Time("DATA/tmp/MapBmp_00.bmp");
    breaks[i]();
    Resources();
    const MapChips chips;
    EXPECT_FALSE(chips.FromCache()) << i;
    EXPECT_GT(Time("DATA/tmp/MapBmp_00.bmp"), aged) << i << ": chip 0 is built again";
  }
}

TEST_F(MapChipsTest, TheCacheFileCanHoldNothingButItsTree) {
  WriteSourceMap({"....", ".11.", ".11.", "...."});
  Resources();
  { const MapChips first; }
  const std::string cache = ReadHostFile("DATA/tmp/mapbmp.zdb");
  WriteHostFile("DATA/tmp/mapbmp.zdb", cache + "STRUCT planted = { NUMBER x = 1; };\n");
  Resources();
  const MapChips chips;
  EXPECT_FALSE(chips.FromCache());
  EXPECT_EQ(ZEVDBMng::GetInstance().FindRecord("planted", ZEV_DBREC_ANY, false), nullptr);
  EXPECT_EQ(ZEVDBMng::GetInstance().FindRecord("mapchipdb", ZEV_DBREC_ANY, false), nullptr);
  EXPECT_EQ(ReadHostFile("DATA/tmp/mapbmp.zdb"), cache) << "written again, whole";
}

TEST_F(MapChipsTest, AMapWithoutChipsLeavesTheCacheFile) {
  WriteHostFile("DATA/tmp/mapbmp.zdb", "# an older cache\n");
  WriteSourceMap({"....", "....", "...."});
  Resources();
  const MapChips chips;
  EXPECT_TRUE(chips.Chips().empty());
  EXPECT_EQ(ReadHostFile("DATA/tmp/mapbmp.zdb"), "# an older cache\n");
}

TEST_F(MapChipsTest, OnlyAnEightBitMapIsCut) {
  ZEVBitmap(4, 4, 24).Save("DATA/deep.bmp");
  Resources("DATA\\deep.bmp");
  try {
    const MapChips chips;
    ADD_FAILURE() << "a 24-bit map was taken";
  } catch (const ZEVException& e) {
    EXPECT_EQ(e.code, kExcMalformed);
    EXPECT_NE(std::string(e.message).find("DATA\\deep.bmp"), std::string::npos) << e.message;
  }
}

}  // namespace
