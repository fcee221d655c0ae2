// The tokenizer: character classes and the joining passes of the statement
// reader; the record name's reading.
#include <gtest/gtest.h>

#include <string>

#include "engine/db/ZEVDBKeywords.h"
#include "engine/db/ZEVDBNameScan.h"
#include "engine/db/ZEVParser.h"
#include "tests/db/DbTestSupport.h"
#include "tests/support/ScopedEngine.h"

namespace {

// "text/kind" of every token of the line, blank-separated.
std::string Statement(const std::string& line) {
  ZEVParser parser;
  parser.Tokenize(line);
  std::string out;
  for (const ZEVToken& t : parser.Tokens()) {
    if (!out.empty()) out += ' ';
    out += std::string(t.text) + "/" + std::to_string(t.kind);
  }
  return out;
}

}  // namespace

// A parser is an engine object: the engine starts in a folder of the test's
// own, not in the folder the tests share.
class ParserTest : public ::testing::Test {
  ScopedEngine engine_;
};

TEST_F(ParserTest, RunsOfOneClass) {
  EXPECT_EQ(Statement("abc12 x"), "abc12/2 x/2 /5");
  EXPECT_EQ(Statement("a;}\r\n"), "a/2 ;/4 }/4 /5");
  EXPECT_EQ(Statement(""), "/5");
  // A double-byte run keeps its pairs, whatever the trail byte is.
  EXPECT_EQ(Statement("\x95\x5C\x83\x7C"
                      "a"),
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
      {"a1b2 c3;", "a1b2/2 c3/2 ;/4 /5"},
      {"a1b2_c3d", "a1b2_c3d/2 /5"},
      {"a_b_1", "a_b_1/2 /5"},
      {"X = 1 | 2;", "X/2 =/4 1/1 |/4 2/1 ;/4 /5"},
      {"{1,2,};", "{/4 1/1 ,/4 2/1 ,/4 }/4 ;/4 /5"},
      {"\"\"", "/2 /5"},
      {"\"a  b;#\"x", "a  b;#x/2 /5"},
      // Two double-byte words with a blank, quoted: one word keeping the blank.
      {"S = \"\x88\xA4 \x83\x5C\";", "S/2 =/4 \x88\xA4 \x83\x5C/2 ;/4 /5"},
      {"\x88\xA4", "\x88\xA4/3 /5"},
      // A quote as a trail byte closes nothing.
      {"\"\x83\"\"", "\x83\"/2 /5"},
      // An unclosed quote swallows the rest, the end token included.
      {"S = \"abc ;", "S/2 =/4 \"/4"},
      {"a\tb\r\n", "a/2 b/2 /5"},
      // A quoted text joins the word right before it and the word, number
      // or quoted text right after it.
      {"a\"b\" c", "ab/2 c/2 /5"},
      {"\"a\"1 2", "a1/2 2/1 /5"},
      {"\"a\"\"b\"", "ab/2 /5"},
      {"1\"a\"", "1/1 a/2 /5"},
      // Number joins behind other tokens, and a negative hexadecimal number.
      {"x = 1, -2, 0x1F;", "x/2 =/4 1/1 ,/4 -2/1 ,/4 0x1F/1 ;/4 /5"},
      {"-0x1F", "-0x1F/1 /5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Statement(c.line), c.tokens) << c.line;
}

// Every word equal to a keyword, once every join is done, names it: a
// quoted keyword too, a keyword joined with more no longer.
TEST_F(ParserTest, KeywordsAreNamedAfterTheJoins) {
  struct Case {
    const char* line;
    size_t token;
    int32_t keyword;
  } cases[] = {
      {"NUMBER a", 0, ZEV_KW_NUMBER},
      {"a STRINGARRAY", 1, ZEV_KW_STRINGARRAY},
      {"COMMENT_START", 0, ZEV_KW_COMMENT_START},
      {"a_b COMMENT_END", 1, ZEV_KW_COMMENT_END},
      {"\"STRUCT\"", 0, ZEV_KW_STRUCT},
      {"x = -1, DEFINE", 4, ZEV_KW_DEFINE},
      {"NUMBER\"x\"", 0, -1},
      {"\"ENUM\"1", 0, -1},
      {"STRING1", 0, -1},
      {"NUMBERS", 0, -1},
      {"include", 0, -1},
  };
  for (const Case& c : cases) {
    ZEVParser parser;
    parser.Tokenize(c.line);
    ASSERT_LT(c.token, parser.Tokens().size()) << c.line;
    EXPECT_EQ(parser.Tokens()[c.token].keyword, c.keyword) << c.line;
  }
}

// A record name is read without the symbol split: a part is one word of
// letters, digits and '_' (the join around '_' takes in the symbols after
// it), and the parts before a fault are the directories made on the way.
TEST_F(ParserTest, RecordNamesReadAsParts) {
  struct Case {
    std::string name;
    ZEVDBNameScan::Verdict verdict;
    const char* parts;
  } cases[] = {
      {"a.b_c", ZEVDBNameScan::kWhole, "a|b_c"},
      {"Hero_01.x1", ZEVDBNameScan::kWhole, "Hero_01|x1"},
      {"_SYSTEM_", ZEVDBNameScan::kWhole, "_SYSTEM_"},
      {"a_", ZEVDBNameScan::kWhole, "a_"},
      {"_1", ZEVDBNameScan::kWhole, "_1"},
      {"a1_b", ZEVDBNameScan::kWhole, "a1_b"},
      {"a..b", ZEVDBNameScan::kBadPart, "a"},
      {"a_.b", ZEVDBNameScan::kBadPart, ""},
      {"a._b", ZEVDBNameScan::kBadPart, "a"},
      {"a1_", ZEVDBNameScan::kBadPart, "a1"},  // the '_' after a number joins nothing
      {"__", ZEVDBNameScan::kBadPart, ""},
      {"ab ", ZEVDBNameScan::kBadPart, "ab"},
      {"c.", ZEVDBNameScan::kBadPart, "c"},
      {"d.1b", ZEVDBNameScan::kBadPart, "d"},
      {"a_!b", ZEVDBNameScan::kBadPart, ""},
      {"g.\x88\xA4", ZEVDBNameScan::kBadPart, "g"},
      {std::string("n\0.x", 4), ZEVDBNameScan::kWhole, "n"},
      {"a-b\x1A", ZEVDBNameScan::kBadChar, ""},
      {"x.y\x88", ZEVDBNameScan::kBadChar, ""},
  };
  ZEVDBNameScan scan;
  for (const Case& c : cases) {
    EXPECT_EQ(scan.Scan(c.name), c.verdict) << c.name;
    std::string parts;
    for (std::string_view part : scan.Parts()) parts += (parts.empty() ? "" : "|") + std::string(part);
    if (c.verdict != ZEVDBNameScan::kBadChar) {
      EXPECT_EQ(parts, c.parts) << c.name;
    }
  }
  scan.Scan("a.b\x7F");
  EXPECT_EQ(scan.BadChar(), 0x7F);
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
      // A file holding NUL bytes is refused, inside a quote too.
      {std::string("ab\0cd", 5), "文字種別の識別に失敗(chr=00)"},
      {std::string("S = \"a\0\";", 9), "文字種別の識別に失敗(chr=00)"},
      // Every byte is classed before any pass: after a comment or a quote too.
      {"N = 1; # \x0C", "文字種別の識別に失敗(chr=0C)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaisedMessage([&] { Statement(c.text); }), c.message);
  }
  // The tab is a blank.
  EXPECT_EQ(Statement("\t"), "/5");
}
