// The tokenizer: character classes, the joining passes in the statement
// reader's and the record name's orders.
#include <gtest/gtest.h>

#include <string>

#include "engine/db/ZEVParser.h"
#include "tests/db/DbTestSupport.h"
#include "tests/support/ScopedEngine.h"

namespace {

// "text/kind" of every token, blank-separated.
std::string Describe(const ZEVParser& parser) {
  std::string out;
  for (const ZEVToken& t : parser.Tokens()) {
    if (!out.empty()) out += ' ';
    out += t.text + "/" + std::to_string(t.kind);
  }
  return out;
}

std::string Statement(const std::string& line) {
  ZEVParser parser(line);
  parser.ApplyStatementPasses();
  return Describe(parser);
}

}  // namespace

// A parser is an engine object: the engine starts in a folder of the test's
// own, not in the folder the tests share.
class ParserTest : public ::testing::Test {
  ScopedEngine engine_;
};

TEST_F(ParserTest, TokenizeSplitsRunsOfOneClass) {
  EXPECT_EQ(Describe(ZEVParser("abc12 x")), "abc/2 12/1  /6 x/2 /5");
  EXPECT_EQ(Describe(ZEVParser("a;}\r\n")), "a/2 ;}/4 \r\n/7 /5");
  EXPECT_EQ(Describe(ZEVParser("")), "/5");
  // Tokenizing stops at a NUL inside the text.
  EXPECT_EQ(Describe(ZEVParser(std::string("ab\0cd", 5))), "ab/2 /5");
  // A double-byte run keeps its pairs, whatever the trail byte is.
  EXPECT_EQ(Describe(ZEVParser("\x95\x5C\x83\x7C"
                               "a")),
            "\x95\x5C\x83\x7C/3 a/2 /5");
}

TEST_F(ParserTest, StatementPassesTable) {
  struct Case {
    const char* line;
    const char* tokens;
  } cases[] = {
      {"NUMBER Max_Hp = 0x1F;", "NUMBER/2 Max_Hp/2 =/4 0x1F/1 ;/4 /5"},
      {"A.B_C.D", "A.B_C.D/2 /5"},
      {"1.5", "1/1 .5/2 /5"},
      {"0X1F", "0/1 X1F/2 /5"},
      {"- 5", "-/4 5/1 /5"},
      {"-5", "-5/1 /5"},
      {"a-1", "a-1/2 /5"},
      {"1abc", "1/1 abc/2 /5"},
      {"Hero01", "Hero01/2 /5"},
      {"a_b_1", "a_b_1/2 /5"},
      {"X = 1 | 2;", "X/2 =/4 1/1 |/4 2/1 ;/4 /5"},
      {"{1,2,};", "{/4 1/1 ,/4 2/1 ,/4 }/4 ;/4 /5"},
      {"\"\"", "/2 /5"},
      {"\"a  b;#\"x", "a  b;#x/2 /5"},
      // Two double-byte words with a blank, quoted: one word keeping the blank.
      {"S = \"\x88\xA4 \x83\x5C\";", "S/2 =/4 \x88\xA4 \x83\x5C/2 ;/4 /5"},
      {"\x88\xA4", "\x88\xA4/3 /5"},
      // An unclosed quote swallows the rest, the end token included.
      {"S = \"abc ;", "S/2 =/4 \"/4"},
      {"a\tb\r\n", "a/2 b/2 /5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Statement(c.line), c.tokens) << c.line;
}

TEST_F(ParserTest, NamePassesJoinUnderscoresOnly) {
  struct Case {
    const char* name;
    const char* tokens;
  } cases[] = {
      {"a.b_c", "a/2 ./4 b_c/2 /5"},
      {"a..b", "a/2 ../4 b/2 /5"},
      {"a_.b", "a_.b/2 /5"},
      {"Hero_01.x1", "Hero_01/2 ./4 x1/2 /5"},
  };
  for (const Case& c : cases) {
    ZEVParser parser(c.name);
    parser.ApplyNamePasses();
    EXPECT_EQ(Describe(parser), c.tokens) << c.name;
  }
}

TEST_F(ParserTest, BytesOfNoClassRaise) {
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"a\x0C", "文字種別の識別に失敗(chr=0C)"},
      {"\xB1", "文字種別の識別に失敗(chr=B1)"},  // half-width katakana
      {"\x1A", "文字種別の識別に失敗(chr=1A)"},
      {"\x7F", "文字種別の識別に失敗(chr=7F)"},
      {"\xFD", "文字種別の識別に失敗(chr=FD)"},
      // A lead byte with nothing after it is never read past.
      {"ab\x88", "文字種別の識別に失敗(chr=88)"},
      {std::string("\x88\0x", 3), "文字種別の識別に失敗(chr=88)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaisedMessage([&] { ZEVParser parser(c.text); }), c.message);
  }
  // The tab is a blank.
  EXPECT_EQ(Describe(ZEVParser("\t")), "\t/6 /5");
}
