/*
 * Lays out texts at size 16, where a single-byte character is 8 wide and a double-byte one 16, and
 * checks bounds and glyph positions against worked numbers. Nothing is drawn.
 */
#include <gtest/gtest.h>

#include "platform/common/GfxTextLayout.h"

namespace {

using plat::GfxRect;
using plat::GfxTextLayout;

struct Placed {
  int32_t x, y;
};

std::vector<Placed> Positions(const GfxTextLayout& layout) {
  std::vector<Placed> out;
  for (const GfxTextLayout::Glyph& g : layout.Glyphs()) out.push_back({g.x, g.y});
  return out;
}

// Must stay in Placed's namespace, where std::vector's comparison finds it through
// argument-dependent lookup.
bool operator==(const Placed& a, const Placed& b) { return a.x == b.x && a.y == b.y; }

TEST(TextLayout, MeasuresOnTheFixedGrid) {
  struct Case {
    const char* text;
    uint32_t format;
    GfxRect bounds;
  };
  // The box is empty, so the text alone sets the size: "ab" is 2 x 8 wide. On a single line CR and
  // LF each fill a cell, giving 32, and a trailing LF opens a third line, giving 48 high.
  const Case cases[] = {
      {"ab", plat::kDtSingleLine, {10, 10, 26, 26}},     {"", plat::kDtSingleLine, {10, 10, 10, 26}},
      {"あa", plat::kDtSingleLine, {10, 10, 34, 26}},    {"a\r\nb", 0, {10, 10, 18, 42}},  // CR LF is one break
      {"a\r\nb", plat::kDtSingleLine, {10, 10, 42, 26}}, {"ab\ncd\n", 0, {10, 10, 26, 58}},
  };
  for (const Case& c : cases) {
    GfxTextLayout layout(c.text, {10, 10, 10, 10}, c.format | plat::kDtCalcRect, 16);
    EXPECT_EQ(layout.Bounds(), c.bounds) << c.text << " " << c.format;
  }
}

TEST(TextLayout, PlacesByTheAlignmentFlags) {
  const GfxRect box{0, 0, 100, 50};
  struct Case {
    uint32_t format;
    Placed first;
  };
  // Centred: (100 - 16) / 2 = 42 and (50 - 16) / 2 = 17.
  const Case cases[] = {
      {0, {0, 0}},
      {plat::kDtCenter | plat::kDtVCenter | plat::kDtSingleLine, {42, 17}},
      {plat::kDtRight | plat::kDtBottom | plat::kDtSingleLine, {84, 34}},
  };
  for (const Case& c : cases) {
    GfxTextLayout layout("ab", box, c.format, 16);
    EXPECT_EQ(Positions(layout), (std::vector<Placed>{c.first, {c.first.x + 8, c.first.y}})) << c.format;
  }
}

TEST(TextLayout, WordBreakAtSpacesAndBetweenDoubleByteCharacters) {
  // Four cells fit in 32, so the line breaks after the space, which keeps its glyph.
  GfxTextLayout words("aaa bbb", {0, 0, 32, 100}, plat::kDtWordBreak, 16);
  ASSERT_EQ(words.Glyphs().size(), 7u);
  EXPECT_EQ(words.Glyphs()[4].x, 0);
  EXPECT_EQ(words.Glyphs()[4].y, 16);
  EXPECT_EQ(words.Bounds().bottom, 32);

  GfxTextLayout kana("あいう", {0, 0, 32, 100}, plat::kDtWordBreak, 16);
  EXPECT_EQ(Positions(kana), (std::vector<Placed>{{0, 0}, {16, 0}, {0, 16}}));

  GfxTextLayout unbroken("あいう", {0, 0, 32, 100}, 0, 16);
  EXPECT_EQ(unbroken.Glyphs()[2].y, 0);
}

}  // namespace
