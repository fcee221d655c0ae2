#include "engine/graphics/ZEVFont.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

class FontTest : public GraphicsTest {};

// The engine's own measuring counts CR LF as two lines, where the drawn
// layout makes it one break: data texts use a plain line feed.
TEST_F(FontTest, CalcTextRectCountsBytesAndEveryBreak) {
  Build();
  const ZEVFont& font = *graphic->GetFont(0);
  EXPECT_EQ(font.GetCharWidth(), 8);
  struct Case {
    const char* text;
    ZEVRect out;
  };
  const Case cases[] = {
      {"ab", {10, 10, 26, 26}},     {"", {10, 10, 10, 26}},     {"あa", {10, 10, 34, 26}},
      {"a\r\nb", {10, 10, 18, 58}}, {"a\nb", {10, 10, 18, 42}},
  };
  for (const Case& c : cases) {
    ZEVRect r{10, 10, 10, 10};
    EXPECT_EQ(font.CalcTextRect(r, c.text), 1);
    EXPECT_EQ(r, c.out) << c.text;
    ZEVRect drawn{10, 10, 10, 10};
    font.DrawText(c.text, drawn, plat::kDtCalcRect, 0xFFFFFFFF);
    if (std::string(c.text) != "a\r\nb") {
      EXPECT_EQ(drawn, c.out) << c.text;
    }
  }
  ZEVRect big{0, 0, 100, 100};
  font.CalcTextRect(big, "ab");
  EXPECT_EQ(big, (ZEVRect{0, 0, 100, 100}));  // never shrinks
}

}  // namespace
