/*
 * Exercises bitmaps both in memory and as files: an image is made, saved under a relative name,
 * and its raw bytes or the image read back are compared. The refusal tests start from one good
 * 8-bit file, overwrite a single header field at its byte offset and expect an error code.
 * Relative names resolve in the temporary folder of the fixture's engine, so Bmp8 may only be
 * called while that engine exists.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/ZEVException.h"
#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVBitmapIF_8.h"
#include "tests/support/RaisedCode.h"
#include "tests/support/ScopedEngine.h"

namespace {

// Builds the value from the highest byte down: 4E 04 00 00 gives 0x44E = 1102. The caller must
// leave four bytes from the offset on.
uint32_t Le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  // Without the uint8_t cast a byte of 0x80 or more could be sign-extended and spoil the upper
  // bits.
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(s[at + i]);
  return v;
}

void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = char(v >> (8 * i));
}

void Put16(std::string& s, size_t at, uint16_t v) {
  s[at] = char(v);
  s[at + 1] = char(v >> 8);
}

// A well-formed 8-bit 4 x 2 file: 256 palette entries, pixels 0..7.
std::string Bmp8() {
  ZEVBitmap bmp(4, 2, 8);
  for (int i = 0; i < 8; ++i) bmp.GetPixels()[i] = uint8_t(i);
  for (int i = 0; i < 1024; ++i) bmp.GetPalette()[i] = uint8_t(i * 7);
  bmp.Save("in.bmp");
  std::ifstream in("in.bmp", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class BitmapTest : public ::testing::Test {
 protected:
  std::string ReadFile(const std::string& name) const { return ReadHostFile(engine.Dir().File(name)); }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    WriteHostFile(engine.Dir().File(name), bytes);
  }

  ScopedEngine engine;
};

TEST_F(BitmapTest, BlankEightBitFileHasTheHeaderLayout) {
  ZEVBitmap bmp(5, 3, 8);
  // Rows are padded to a multiple of four bytes, so 5 pixels take 8 and three rows take 24. The
  // file is then 14 + 40 + 1024 + 24 = 1102 bytes, with the pixels starting at 1078.
  EXPECT_EQ(bmp.GetRowStride(), 8u);
  EXPECT_EQ(bmp.GetImageSize(), 24u);
  EXPECT_EQ(bmp.GetPaletteBytes(), 1024u);
  bmp.Save("blank.bmp");
  const std::string f = ReadFile("blank.bmp");
  ASSERT_EQ(f.size(), 1102u);
  EXPECT_EQ(f.substr(0, 2), "BM");
  EXPECT_EQ(Le32(f, 2), 1102u);
  EXPECT_EQ(Le32(f, 10), 1078u);
  EXPECT_EQ(Le32(f, 14), 40u);
  EXPECT_EQ(Le32(f, 18), 5u);
  EXPECT_EQ(Le32(f, 22), 3u);
  // Two 16-bit fields share this read: the plane count in the low half, the bit count in the high
  // half.
  EXPECT_EQ(Le32(f, 26) & 0xFFFF, 1u);
  EXPECT_EQ(Le32(f, 26) >> 16, 8u);
  EXPECT_EQ(Le32(f, 34), 24u);
  EXPECT_EQ(f.find_first_not_of('\0', 54), std::string::npos);
}

TEST_F(BitmapTest, EmptyBitmapHasOnePaletteEntryAndNoPixels) {
  ZEVBitmap bmp(0, 0, 0);
  EXPECT_EQ(bmp.GetPaletteBytes(), 4u);
  EXPECT_EQ(bmp.GetImageSize(), 0u);
  ZEVBitmap unnamed(std::string{});
  EXPECT_EQ(unnamed.GetPaletteBytes(), 4u);
}

TEST_F(BitmapTest, SavedFilesReadBackEqual) {
  for (uint16_t bits : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(bits);
    // A width of 7 leaves row padding at all these depths but 32; at 24 bits, 21 bytes become 24.
    // The fill loop writes the padding too, so it is compared as well.
    ZEVBitmap bmp(7, 5, bits);
    for (uint32_t i = 0; i < bmp.GetImageSize(); ++i) bmp.GetPixels()[i] = uint8_t(i * 13 + 1);
    for (uint32_t i = 0; i < bmp.GetPaletteBytes(); ++i) bmp.GetPalette()[i] = uint8_t(i * 3);
    bmp.Save("rt.bmp");
    ZEVBitmap back("rt.bmp");
    EXPECT_EQ(back.GetFileName(), "rt.bmp");
    EXPECT_EQ(back.GetWidth(), 7);
    EXPECT_EQ(back.GetHeight(), 5);
    EXPECT_EQ(back.GetBitCount(), bits);
    // Must stop the test on a mismatch, because the memcmp below reads the length of the first
    // image from both blocks.
    ASSERT_EQ(back.GetImageSize(), bmp.GetImageSize());
    EXPECT_EQ(0, std::memcmp(back.GetHeader(), bmp.GetHeader(), 40 + bmp.GetPaletteBytes() + bmp.GetImageSize()));
  }
}

TEST_F(BitmapTest, CopyResetAndLoad) {
  ZEVBitmap a(3, 2, 8);
  a.GetPixels()[5] = 9;
  ZEVBitmap copy(a);
  EXPECT_EQ(copy.GetPixels()[5], 9);
  EXPECT_EQ(copy.GetRequestedWidth(), 3u);

  a.Save("a.bmp");
  ZEVBitmap read("a.bmp");
  read.Reset(2, 2, 8);
  EXPECT_EQ(read.GetFileName(), "");
  EXPECT_EQ(read.GetWidth(), 2);
  EXPECT_EQ(read.GetPixels()[0], 0);

  // Loading a file leaves the requested size alone, so the empty name below goes back to 2, not to
  // the file's 3.
  read.Load("a.bmp");
  EXPECT_EQ(read.GetWidth(), 3);
  EXPECT_EQ(read.GetPixels()[5], 9);
  read.Load("");
  EXPECT_EQ(read.GetWidth(), 2);  // the requested size of the last Reset
}

TEST_F(BitmapTest, EightBitViewCountsRowsFromTheTop) {
  ZEVBitmap bmp(3, 2, 8);
  // Rows are stored bottom first: with a stride of 4, offset 4 begins the top row of the picture
  // and offset 2 is the right end of the bottom row.
  const uint32_t lastStoredRow = bmp.GetRowStride() * 1;
  bmp.GetPixels()[lastStoredRow] = 42;  // top-left pixel of the picture
  bmp.GetPixels()[2] = 7;               // bottom-right
  ZEVBitmapIF_8 view(&bmp);
  EXPECT_EQ(view.GetPixel(0, 0).index, 42);
  EXPECT_EQ(view.GetPixel(2, 1).index, 7);
  view.SetPixel(1, 0, CColorPalette_8(5));
  EXPECT_EQ(bmp.GetPixels()[lastStoredRow + 1], 5);
  // Column 3 still lies inside the 4-byte stride, so this shows the limit is the width and not the
  // padded row.
  EXPECT_EQ(RaisedCode([&] { view.GetPixel(3, 0); }), kExcInvalidRecord);
  EXPECT_EQ(RaisedCode([&] { view.SetPixel(0, -1, CColorPalette_8(1)); }), kExcInvalidRecord);
}

TEST_F(BitmapTest, EightBitViewRefusesOtherBitCounts) {
  for (uint16_t bits : {1, 4, 24}) {
    ZEVBitmap bmp(16, 16, bits);
    EXPECT_EQ(RaisedCode([&] { ZEVBitmapIF_8 view(&bmp); }), kExcMalformed) << bits;
  }
  ZEVBitmap bmp(4, 4, 8);
  ZEVBitmapIF_8 view(&bmp);
  // The new image has 64 rows of 8 bytes, 512 in all. One byte per pixel would put (63, 0) at 63 *
  // 8 + 63 = 567, past the end, so the view must refuse.
  bmp.Reset(64, 64, 1);  // re-made under a view
  EXPECT_EQ(RaisedCode([&] { view.GetPixel(63, 0); }), kExcInvalidRecord);
}

TEST_F(BitmapTest, APaletteOfFewerColoursReadsWhatItHolds) {
  std::string f = Bmp8();
  // 16 colours, the pixels right behind them.
  std::string small = f.substr(0, 54 + 64) + f.substr(1078);
  // Both fields have to agree with the cut file: the pixels now start at 118, and the colour count
  // at offset 46 says 16.
  Put32(small, 10, 54 + 64);
  Put32(small, 14 + 32, 16);
  WriteFile("small.bmp", small);
  ZEVBitmap bmp("small.bmp");
  EXPECT_EQ(bmp.GetPalette()[63], uint8_t(63 * 7));
  EXPECT_EQ(bmp.GetPalette()[64], 0);  // never read from the pixels
  EXPECT_EQ(bmp.GetPixels()[7], 7);
}

TEST_F(BitmapTest, HostileHeadersAreRefused) {
  const std::string good = Bmp8();
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    int bytes;
  };
  // A row changes one field and leaves the rest valid. With the width set to 16384 the height is
  // still 2, so the header asks for 32768 pixel bytes where the file has 8.
  const Case cases[] = {
      {"signature", 0, 0x4D41, 2},
      {"header size", 14, 12, 4},
      {"width 0", 18, 0, 4},
      {"width 16385", 18, 16385, 4},
      {"top-down", 22, uint32_t(-2), 4},
      {"height 2^31", 22, 0x7FFFFFFF, 4},
      {"2 bits", 28, 2, 2},
      {"64 bits", 28, 64, 2},
      {"run-length", 30, 1, 4},
      {"pixels past the end", 10, 5000, 4},
      {"header past the end", 14, 4000, 4},
      {"16384 x 16384 declared", 18, 16384, 4},
      {"palette missing", 10, 54, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string f = good;
    // Two-byte fields need their own writer, since a four-byte write would run into the field
    // behind them.
    if (c.bytes == 2)
      Put16(f, c.at, uint16_t(c.value));
    else
      Put32(f, c.at, c.value);
    WriteFile("bad.bmp", f);
    // Starts with a valid image, so the missing block afterwards proves that a failed read also
    // drops the old contents.
    ZEVBitmap bmp(1, 1, 8);
    EXPECT_EQ(RaisedCode([&] { bmp.ReadFile("bad.bmp"); }), kExcMalformed);
    EXPECT_FALSE(bmp.HasBlock());
  }
  WriteFile("cut.bmp", good.substr(0, good.size() - 1));
  EXPECT_EQ(RaisedCode([] { ZEVBitmap bmp("cut.bmp"); }), kExcMalformed);
  WriteFile("tiny.bmp", "BM");
  EXPECT_EQ(RaisedCode([] { ZEVBitmap bmp("tiny.bmp"); }), kExcMalformed);
  EXPECT_EQ(RaisedCode([] { ZEVBitmap bmp("missing.bmp"); }), kExcFileFailed);
}

TEST_F(BitmapTest, BlankSizesBeyondTheLimitsAreRefused) {
  // Blank images are held to the same width limit as file headers, where 16385 is refused too.
  EXPECT_EQ(RaisedCode([] { ZEVBitmap bmp(16385, 1, 8); }), kExcMalformed);
  EXPECT_EQ(RaisedCode([] { ZEVBitmap bmp(1, 1, 33); }), kExcMalformed);
}

}  // namespace
