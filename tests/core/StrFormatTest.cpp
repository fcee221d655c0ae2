/*
 * Runs StrFormat over one table of formats and arguments and compares each result with the text it
 * must give. The calls are made while the table is built, before the first comparison. Together
 * the rows pin down that d, s, x and X are converted, that a number or a text is accepted where
 * the other is expected, and that missing arguments and unknown conversions still give a defined
 * text.
 */
#include "engine/core/StrFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* name;
  std::string got;
  std::string want;
};

TEST(StrFormat, FormatsTheFourConversionsAndKeepsEverythingElse) {
  // Both lengths lie beyond 255, where the table's %999d is capped, so a similar limit on plain or
  // inserted text would show.
  const std::string longText(1000, 'a');
  const std::string plain(600, 'p');
  // An unknown conversion ends the formatting: in "%u %d" the later %d is copied too, although it
  // would be valid alone.
  const Case cases[] = {
      {"zero padded", StrFormat("Hero_%02d", 7), "Hero_07"},
      {"two texts", StrFormat("%s.%s", "userdb", std::string("HERO")), "userdb.HERO"},
      {"empty format", StrFormat(""), ""},
      {"plain text copied whole", StrFormat(plain.c_str()), plain},
      {"upper hex width", StrFormat("%08X", 0xBEEFu), "0000BEEF"},
      {"lower hex", StrFormat("%x", 255), "ff"},
      {"hex of negative is 32-bit", StrFormat("%X", -1), "FFFFFFFF"},
      {"negative decimal", StrFormat("%d", -42), "-42"},
      {"most negative", StrFormat("%d", INT32_MIN), "-2147483648"},
      {"left aligned", StrFormat("[%-4d]", 5), "[5   ]"},
      {"right aligned text", StrFormat("[%5s]", "ab"), "[   ab]"},
      {"text precision", StrFormat("%.2s", "abcdef"), "ab"},
      {"plus flag", StrFormat("%+d", 3), "+3"},
      {"alternate hex", StrFormat("%#x", 26), "0x1a"},
      {"long modifier accepted", StrFormat("%ld", 9), "9"},
      {"trailing percent", StrFormat("100%"), "100%"},
      {"conversion of digits only at end", StrFormat("a%12"), "a%12"},
      {"unsupported conversion runs on", StrFormat("%u %d", 1, 2), "%u %d"},
      {"write-back conversion never writes", StrFormat("%n%d", 5), "%n%d"},
      {"double percent has no escape", StrFormat("%%d", 5), "%%d"},
      {"missing argument is empty", StrFormat("a%db%s", 1), "a1b"},
      {"extra argument ignored", StrFormat("%d", 1, 2), "1"},
      {"long text appended whole", StrFormat("<%s>", longText), "<" + longText + ">"},
      {"number for text prints decimal", StrFormat("%s", 12), "12"},
      {"text for number prints as is", StrFormat("%d", "x"), "x"},
      {"null text is empty", StrFormat("[%s]", static_cast<const char*>(nullptr)), "[]"},
      {"huge width capped", StrFormat("%999d", 1).size() == 255 ? std::string("ok") : std::string("bad"), "ok"},
      {"code page 932 text kept", StrFormat("%s表", "能"), "能表"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

}  // namespace
