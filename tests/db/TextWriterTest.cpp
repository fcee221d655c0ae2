// The text writer: its layout, trees that read back equal, and the texts it
// refuses rather than write a file that would not read back.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/ZEVLog.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "engine/db/ZEVDBTextCheck.h"
#include "engine/db/ZEVParser.h"
#include "platform/common/Text.h"
#include "tests/db/DbTestSupport.h"

namespace {

// A small deterministic generator for the test trees.
class TreeRandom {
 public:
  // The seed is the whole state, so the same seed replays the same tree, and the seed number in a
  // failing assertion is enough to rebuild it.
  explicit TreeRandom(uint32_t seed) : state(seed) {}
  // Steps the state modulo 2^32, then drops its low eight bits, which repeat with short periods in
  // a generator of this form. The result lies in 0 to n - 1; n must not be 0, since it is the
  // divisor.
  uint32_t Below(uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  }

 private:
  uint32_t state;
};

// Pieces that are awkward for the reader yet still writable: blanks, symbols, a '#' inside, words
// that look like numbers, and double-byte characters whose trail byte is 0x5C or 0x7C, the codes
// of a backslash and a bar. A piece holding a double quote, a line break or an upper-case keyword
// would make the dump refuse the tree.
const char* const kTextPieces[] = {"",
                                   " ",
                                   "\t",
                                   "a#b",
                                   "x y",
                                   "\x95\x5C",  // 表
                                   "\x83\x7C",
                                   "\x94\x5C",
                                   "!$%&'()*+",
                                   ",-./:;<",
                                   "=>?@[",
                                   "\\]^_`{|}~",
                                   "0x10",
                                   "-5",
                                   "const",
                                   "Hero_01",
                                   "\x88\xA4\x88\xA4"};

// Joins zero to three pieces, so the empty text turns up as well, and a double-byte character may
// end right against the closing quote.
std::string RandomText(TreeRandom& random) {
  std::string text;
  for (uint32_t n = random.Below(4); n > 0; --n) text += kTextPieces[random.Below(std::size(kTextPieces))];
  if (!text.empty() && text[0] == '#') text.insert(0, " ");
  return text;
}

// About half the draws come from the edge values, both ends of the 32-bit range among them; the
// others fall between -1000000 and 999999.
int32_t RandomNumber(TreeRandom& random) {
  const int32_t special[] = {INT_MIN, INT_MAX, -5, 0, 1, -1, 0x7FFF0000};
  return random.Below(2) ? special[random.Below(std::size(special))]
                         : static_cast<int32_t>(random.Below(2000000)) - 1000000;
}

// Fills dir with up to six children, calling itself for subdirectories. A directory at depth 4
// gets no children, which ends the recursion.
void AddRandomTree(ZEVDBMng& mng, TreeRandom& random, const std::string& dir, int depth) {
  const uint32_t children = depth > 3 ? 0 : random.Below(7);
  // A directory otherwise comes into being with the first record named below it, so one without
  // children needs a record of its own or it would be absent from the tree.
  if (children == 0) mng.AddRecord(new ZEVDBRecordDirectory(dir));
  for (uint32_t i = 0; i < children; ++i) {
    // The index keeps siblings apart, and the optional suffix, as in "R.c0_x", sends names through
    // the reader's join around '_'.
    const std::string name = dir + ".c" + std::to_string(i) + (random.Below(2) ? "_x" : "");
    switch (random.Below(5)) {
      case 0:
        mng.AddRecord(new ZEVDBRecordNumber(name, 0, RandomNumber(random)));
        break;
      case 1:
        mng.AddRecord(new ZEVDBRecordString(name, 0, RandomText(random)));
        break;
      case 2: {
        // At least one element, because the writer refuses an empty array; the string arrays below
        // keep the same rule.
        std::vector<int32_t> values(1 + random.Below(20));
        for (int32_t& v : values) v = RandomNumber(random);
        mng.AddRecord(new ZEVDBRecordNumberArray(name, 0, values));
        break;
      }
      case 3: {
        std::vector<std::string> texts(1 + random.Below(8));
        for (std::string& t : texts) t = RandomText(random);
        mng.AddRecord(new ZEVDBRecordStringArray(name, 0, texts));
        break;
      }
      default:
        AddRandomTree(mng, random, name, depth + 1);
    }
  }
}

}  // namespace

using TextWriterTest = DbTest;

// Pins the text byte for byte: tabs for depth, CR LF line ends, a separator after the last array
// element too, and children in the order they were added. The constant flag on Pt leaves no mark
// in the text.
TEST_F(TextWriterTest, Layout) {
  mng->AddRecord(new ZEVDBRecordNumber("send.God.Pt", ZEV_DBREC_CONST, -5));
  mng->AddRecord(new ZEVDBRecordString("send.God.Name", 0, "a b"));
  mng->AddRecord(new ZEVDBRecordDirectory("send.Empty"));
  mng->AddRecord(new ZEVDBRecordNumberArray("send.Ids", 0, {1, -2}));
  mng->AddRecord(new ZEVDBRecordStringArray("send.Names", 0, {"x", ""}));
  EXPECT_EQ(mng->DumpTextString("send"),
            "STRUCT\tsend = {\r\n"
            "\tSTRUCT\tGod = {\r\n"
            "\t\tNUMBER\tPt = -5;\r\n"
            "\t\tSTRING\tName = \"a b\";\r\n"
            "\t};\r\n"
            "\tSTRUCT\tEmpty = {\r\n"
            "\t};\r\n"
            "\tNUMBERARRAY\tIds[2] = {\r\n"
            "\t\t1, -2, \r\n"
            "\t};\r\n"
            "\tSTRINGARRAY\tNames[2] = {\r\n"
            "\t\t\"x\", \"\", \r\n"
            "\t};\r\n"
            "};\r\n");
  // Dumping a single record writes only the last part of its name, with no enclosing directories
  // and no indentation.
  EXPECT_EQ(mng->DumpTextString("send.God.Pt"), "NUMBER\tPt = -5;\r\n");
  EXPECT_EQ(RaisedMessage([&] { mng->DumpTextString("none"); }), "指定したデータレコード名が未登録(rname=none)");
}

// Each seed writes one tree to a file and parses it into an empty manager, so whatever the
// comparison finds in the copy came from the text alone.
TEST_F(TextWriterTest, GeneratedTreesReadBackEqual) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    ZEVDBMng source(0);
    TreeRandom random(seed);
    AddRandomTree(source, random, "R", 0);
    const std::string file = PathOf("tree" + std::to_string(seed) + ".zdb");
    source.DumpText(file, "R");
    ZEVDBMng copy(0);
    ASSERT_EQ(RaisedMessage([&] { copy.ParseFile(file, ""); }), "(none)") << "seed " << seed;
    ExpectSameTree(source, copy, "R");
    // Under a prefix the same tree returns below it.
    ZEVDBMng mounted(0);
    // Only the root's presence below the prefix is checked here; the contents were compared in the
    // unprefixed copy.
    mounted.ParseFile(file, "userdb");
    EXPECT_NE(mounted.FindRecord("userdb.R", 5, false), nullptr);
  }
}

TEST_F(TextWriterTest, RefusesWhatWouldNotReadBack) {
  // Each text would be lost or changed on the way back. A quote ends the text early, a line feed
  // ends the line, and a quoted keyword is still taken as a keyword. In "x\x88" the lead byte
  // would pair with the closing quote and leave the text open. The explicit lengths keep the NUL
  // bytes in the strings.
  const std::string refused[] = {
      "a\"b",  "a\nb",     std::string("a\0b", 3),   "\x01", "\xB1", "#x", "NUMBER", "COMMENT_START",
      "x\x88", "\x88\x0A", std::string("\x88\0", 2), "\x7F"};
  for (const std::string& text : refused) {
    ZEVDBMng m(0);
    m.AddRecord(new ZEVDBRecordString("s.t", 0, text));
    EXPECT_EQ(RaisedMessage([&] { m.DumpTextString("s"); }), "テキストに書き出せないデータレコード(name=s.t)") << text;
    ZEVDBMng n(0);
    // One bad element refuses the whole array, even behind a good one, and the message names the
    // array's record.
    n.AddRecord(new ZEVDBRecordStringArray("s.t", 0, {"ok", text}));
    EXPECT_EQ(RaisedMessage([&] { n.DumpTextString("s"); }), "テキストに書き出せないデータレコード(name=s.t)") << text;
  }
  mng->AddRecord(new ZEVDBRecordNumberArray("e.n", 0, {}));
  mng->AddRecord(new ZEVDBRecordStringArray("f.s", 0, {}));
  // Names the reader's symbol split takes apart.
  mng->AddRecord(new ZEVDBRecordNumber("__x", 0, 1));
  mng->AddRecord(new ZEVDBRecordNumber("j.a0__b", 0, 1));
  for (const char* name : {"e", "f", "__x", "j"}) {
    EXPECT_NE(RaisedMessage([&] { mng->DumpTextString(name); }).find("テキストに書き出せないデータレコード(name="),
              std::string::npos);
  }
  // A refused dump leaves the file that was there whole.
  const std::string file = WriteFile("keep.zdb", "NUMBER K = 1;\r\n");
  EXPECT_NE(RaisedMessage([&] { mng->DumpText(file, "e"); }), "(none)");
  EXPECT_EQ(ReadFile("keep.zdb"), "NUMBER K = 1;\r\n");
  // The failed dump must not leave its temporary file behind either.
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

// Exactly the texts that come back out of a written line: every single byte
// and every pair of a lead byte with any byte, alone and between others.
TEST_F(TextWriterTest, TextsAreWrittenExactlyWhenTheyReadBack) {
  // The reference answer, taken from the tokenizer itself. The line must give six tokens: STRING,
  // S, =, the text, the semicolon and the end. For "x y" the fourth is the word x y, with no
  // keyword attached. A leading '#' is ruled out separately, whatever the tokens say.
  const auto readsBack = [](const std::string& text) {
    const std::string written = "STRING\tS = \"" + text + "\";\r\n";
    // A text with a line feed in it is cut there, just as the reader would see it; any other text
    // keeps its full line.
    const std::string line = written.substr(0, written.find('\n') + 1);  // the reader's line
    ZEVParser parser;
    try {
      parser.Tokenize(line);
    } catch (const ZEVException&) {
      return false;
    }
    const std::span<const ZEVToken> t = parser.Tokens();
    return t.size() == 6 && t[3].kind == ZEV_TOKEN_WORD && t[3].text == text && t[3].keyword < 0 &&
           !text.starts_with('#') && t[4].text == ";" && t[5].kind == ZEV_TOKEN_END;
  };
  std::vector<std::string> texts;
  for (int a = 0; a < 256; ++a) {
    const std::string one(1, static_cast<char>(a));
    // Alone, in the middle and in front, because position matters: a lone lead byte pairs with the
    // closing quote, while one in the middle pairs with the y.
    texts.insert(texts.end(), {one, "x" + one + "y", one + "x"});
    if (!plat::IsLead932(static_cast<uint8_t>(a))) continue;
    for (int b = 0; b < 256; ++b) texts.push_back("x" + one + static_cast<char>(b) + "y");
  }
  SetLogMask(0);  // a line for each byte of no class would fill the log
  for (const std::string& text : texts) EXPECT_EQ(ZEVDBTextReadsBack(text), readsBack(text)) << text;
  SetLogMask(0xFFFFFFFFu);
  // Among them, pairs the code page has no character for, as a peer's hero
  // name may hold, go to the file byte for byte.
  for (const std::string text : {"ab\x82\x38"
                                 "cd",
                                 "\x81\x7F", "\x88\"", "\x88\r", "a\rb", "\x88#"}) {
    // For the text 0x88 and a quote, the written value is quote, 0x88, quote, quote: the second
    // quote is a trail byte, and only the last one closes.
    ZEVDBMng m(0);
    m.AddRecord(new ZEVDBRecordString("s.t", 0, text));
    const std::string file = PathOf("pair.zdb");
    m.DumpText(file, "s");
    ZEVDBMng copy(0);
    copy.ParseFile(file, "");
    EXPECT_EQ(static_cast<std::string&>(*copy.FindRecordAs<ZEVDBRecordString>("s.t")), text);
  }
}

// A dotted name in the text can give a record a name no statement can have
// (a keyword, or "const" for a value): such a record is written from its
// directory's level under the dotted name, and the directory's statement
// opens again for the children after it.
TEST_F(TextWriterTest, NamesThatCannotStandAloneAreWrittenDotted) {
  // STRUCT is a keyword used here as a directory name, so it needs the dotted form itself, while
  // its child x can stand inside it under its plain name.
  ASSERT_EQ(Parse("STRUCT g = { NUMBER a = 1; NUMBER b = 3; };\nNUMBER g.NUMBER = 2;\nNUMBER g.const = 4;\n"
                  "NUMBER g.STRUCT.x = 5;\nNUMBER g.c = 6;\nNUMBER h.STRUCT.NUMBER = 7;\n",
                  ""),
            "");
  EXPECT_EQ(mng->DumpTextString("g"),
            "STRUCT\tg = {\r\n"
            "\tNUMBER\ta = 1;\r\n"
            "\tNUMBER\tb = 3;\r\n"
            "};\r\n"
            "NUMBER\tg.NUMBER = 2;\r\n"
            "NUMBER\tg.const = 4;\r\n"
            "STRUCT\tg.STRUCT = {\r\n"
            "\tNUMBER\tx = 5;\r\n"
            "};\r\n"
            "STRUCT\tg = {\r\n"
            "\tNUMBER\tc = 6;\r\n"
            "};\r\n");
  // The tree h nests one keyword name in another, and its layout is not pinned; reading it back
  // equal is the only check on it.
  for (const char* top : {"g", "h"}) {
    const std::string file = PathOf(std::string(top) + ".zdb");
    mng->DumpText(file, top);
    ZEVDBMng copy(0);
    copy.ParseFile(file, "");
    ExpectSameTree(*mng, copy, top);
  }
}

TEST_F(TextWriterTest, DumpReplacesTheFileWholeAndReportsWhatCannotBeWritten) {
  mng->AddRecord(new ZEVDBRecordNumber("k.v", 0, 2));
  const std::string file = WriteFile("out.zdb", "old");
  mng->DumpText(file, "k");
  EXPECT_EQ(ReadFile("out.zdb"), "STRUCT\tk = {\r\n\tNUMBER\tv = 2;\r\n};\r\n");
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
  // A folder that does not exist must raise to the caller, not pass as a dump that silently wrote
  // nothing.
  EXPECT_NE(RaisedMessage([&] { mng->DumpText(PathOf("no/such/dir/out.zdb"), "k"); }), "(none)");
}
