#include "platform/common/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(Text, TrailByte5CSurvivesBothWays) {
  // Literals are code page 932: 表 is 95 5C, 能 94 5C, ソ 83 5C.
  const std::string cp932 = "表\\能ソ";
  ASSERT_EQ(cp932, std::string("\x95\x5C\x5C\x94\x5C\x83\x5C"));
  EXPECT_EQ(plat::Cp932ToUtf8(cp932), U8(u8"表\\能ソ"));
  EXPECT_EQ(plat::Utf8ToCp932(U8(u8"表\\能ソ")), cp932);
}

TEST(Text, UnconvertibleInputIsDroppedOrMarked) {
  std::string out;
  EXPECT_FALSE(
      plat::TryUtf8ToCp932("a\xF0\x9F\x98\x80"
                           "b",
                           out));
  EXPECT_EQ(plat::Utf8ToCp932("a\xF0\x9F\x98\x80"
                              "b"),
            "ab");
  EXPECT_FALSE(plat::TryCp932ToUtf8("a\x81", out));  // lone lead byte at the end
  // What does not convert shows as one replacement character: a lead byte
  // with the byte after it (the pair the data base reads as one character),
  // or a single byte.
  const std::string mark = U8(u8"\uFFFD");
  EXPECT_EQ(plat::Cp932ToUtf8("a\x81"), "a" + mark);
  EXPECT_EQ(plat::Cp932ToUtf8("\xFF"
                              "b"),
            mark + "b");
  EXPECT_EQ(plat::Cp932ToUtf8("ab\x82\x38"
                              "cd"),
            "ab" + mark + "cd");
  EXPECT_EQ(plat::Cp932ToUtf8("\x81\x7F\x95\x5C"), mark + U8(u8"表"));
}

TEST(Text, LeadBytesAreExactlyTheTwoRanges) {
  for (int b = 0; b < 256; ++b) {
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(plat::IsLead932(uint8_t(b)), lead) << b;
  }
}

}  // namespace
