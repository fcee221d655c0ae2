/*
 * Checks the resource manager, whose constructor reads the text, picture and bitmap tables from
 * the parsed resource data base. Entry 0 of a table is built in and the records follow from 1.
 * Files named in the tables and the tables themselves must therefore exist before the manager is
 * made. A bad record or file makes the constructor raise an exception.
 */
#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVRscMng.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

class RscMngTest : public GraphicsTest {};

TEST_F(RscMngTest, EscapesBecomeControlCharacters) {
  struct Case {
    std::string in;
    std::string out;
  };
  // A doubled backslash is not an escape of its own: in \\n the first one is kept and the second
  // joins the n to give a line feed. Unknown escapes and a single backslash at the end pass
  // through unchanged.
  const Case cases[] = {
      {"a\\nb", "a\nb"},  {"\\\\n", "\\\n"},   {"\\r\\n\\t", "\r\n\t"},
      {"\\x\\", "\\x\\"}, {"表n", "表n"},  // the second byte of 表 is a backslash
      {"ソ\\n", "ソ\n"},  {"能t\\t", "能t\t"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZEVRscMng::ReplaceEscapes(c.in), c.out) << c.in;
}

TEST_F(RscMngTest, TablesAreNumberedFromOneInRecordOrder) {
  // Record B004 loads this file while the manager is being constructed, so it has to be saved
  // first.
  ZEVBitmap(3, 2, 8).Save("mask.bmp");
  Parse("resourcedb", R"zdb(
STRINGARRAY Text[] = { "決定", "戻る\n(右)", "" };
STRUCT Pict = {
  STRUCT P001 = { NUMBER TextureNo = 1; NUMBER XOffset = 2; NUMBER YOffset = 3; NUMBER Width = 4; NUMBER Height = 5; NUMBER Color = 0xFF102030; };
  STRUCT P002 = { NUMBER TextureNo = 7; NUMBER XOffset = 0; NUMBER YOffset = 0; NUMBER Width = 1; NUMBER Height = 1; NUMBER Color = 0; };
};
STRUCT Bitmap = {
  STRUCT B001 = { STRING Type = "CREATE"; NUMBER Width = 6; NUMBER Height = 4; NUMBER BitCount = 8; };
  STRUCT B002 = { STRING Type = "NONE"; };
  STRUCT B003 = { STRING Type = "create"; NUMBER Width = 1; NUMBER Height = 1; NUMBER BitCount = 8; };
  STRUCT B004 = { STRING Type = "FILE"; STRING FileName = "mask.bmp"; };
};
)zdb");
  ZEVRscMng rsc;
  // Constructing a manager makes it the shared instance, so later lookups reach this object.
  EXPECT_EQ(&ZEVRscMng::GetInstance(), &rsc);
  ASSERT_EQ(rsc.GetTextCount(), 4u);
  EXPECT_EQ(rsc.GetText(0), "");
  EXPECT_EQ(rsc.GetText(1), "決定");
  // The raw string holds a backslash and an n as two characters; the loaded text has one line
  // feed.
  EXPECT_EQ(rsc.GetText(2), "戻る\n(右)");
  ASSERT_EQ(rsc.GetPictCount(), 3u);
  EXPECT_EQ(rsc.GetPict(0).TextureNo, 0u);
  const ZEVRscPict& p = rsc.GetPict(1);
  EXPECT_EQ((std::vector<uint32_t>{p.TextureNo, p.XOffset, p.YOffset, p.Width, p.Height, p.Color}),
            (std::vector<uint32_t>{1, 2, 3, 4, 5, 0xFF102030}));
  // The built-in entry plus B001 and B004. The types "NONE" and lower-case "create" are skipped
  // without using up a number, so B004 becomes bitmap 2, not 4.
  ASSERT_EQ(rsc.GetBitmapCount(), 3u);
  EXPECT_EQ(rsc.GetBitmap(0)->GetWidth(), 0);
  EXPECT_EQ(rsc.GetBitmap(1)->GetWidth(), 6);
  EXPECT_EQ(rsc.GetBitmap(1)->GetFileName(), "");
  EXPECT_EQ(rsc.GetBitmap(2)->GetFileName(), "mask.bmp");
  EXPECT_EQ(rsc.GetBitmap(2)->GetWidth(), 3);

  // Entries are shared, writable state.
  rsc.GetText(3) = "buffer";
  rsc.GetPict(2).Color = 0xFFFFFFFF;
  EXPECT_EQ(ZEVRscMng::GetInstance().GetText(3), "buffer");
  EXPECT_EQ(ZEVRscMng::GetInstance().GetPict(2).Color, 0xFFFFFFFFu);

  // A count includes entry 0, so with four texts the last valid number is 3; the number equal to
  // the count is already refused.
  EXPECT_EQ(RaisedCode([&] { rsc.GetText(4); }), kExcInvalidRecord);
  EXPECT_EQ(RaisedCode([&] { rsc.GetPict(3); }), kExcInvalidRecord);
  EXPECT_EQ(RaisedCode([&] { rsc.GetBitmap(3); }), kExcInvalidRecord);
}

TEST_F(RscMngTest, AbsentTablesHoldOnlyTheBuiltInEntries) {
  ZEVRscMng rsc;
  EXPECT_EQ(rsc.GetTextCount(), 1u);
  EXPECT_EQ(rsc.GetPictCount(), 1u);
  EXPECT_EQ(rsc.GetBitmapCount(), 1u);
  EXPECT_EQ(RaisedCode([&] { rsc.GetPict(1); }), kExcInvalidRecord);
}

TEST_F(RscMngTest, MissingKeysAndBadFilesEndTheConstruction) {
  struct Case {
    const char* text;
    int32_t code;
  };
  // An absent key and a key of the wrong type, such as a numeric Type, give the same code. File
  // records pass on the code of the bitmap read, which separates a file that is missing from one
  // that is no bitmap.
  const Case cases[] = {
      {"STRUCT Pict = { STRUCT P = { NUMBER TextureNo = 1; }; };", kExcInvalidRecord},
      {"STRUCT Bitmap = { STRUCT B = { STRING Type = \"CREATE\"; NUMBER Width = 1; }; };", kExcInvalidRecord},
      {"STRUCT Bitmap = { STRUCT B = { NUMBER Type = 1; }; };", kExcInvalidRecord},
      {"STRUCT Bitmap = { STRUCT B = { STRING Type = \"FILE\"; STRING FileName = \"none.bmp\"; }; };", kExcFileFailed},
      {"STRUCT Bitmap = { STRUCT B = { STRING Type = \"FILE\"; STRING FileName = \"text.bmp\"; }; };", kExcMalformed},
  };
  // The text is longer than the 54 bytes of both headers, so it is refused for its contents and
  // not for its length.
  WriteFile("text.bmp", "not a bitmap at all, but long enough to hold the two headers.........");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Parse("resourcedb", c.text);
    EXPECT_EQ(RaisedCode([] { ZEVRscMng rsc; }), c.code);
    // Removes the table so that the next case is judged on its own records only.
    ZEVDBMng::GetInstance().DeleteRecord("resourcedb", true);
  }
}

}  // namespace
