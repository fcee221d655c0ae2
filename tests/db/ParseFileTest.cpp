// Statements of the definition language and the parsing of whole files.
#include <gtest/gtest.h>

#include <string>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "tests/db/DbTestSupport.h"

namespace {

// A record's kind, value and const flag as a short text.
std::string Render(const ZEVDBRecord* r) {
  // Null is a result of its own, so a table row can expect a record to be missing.
  if (!r) return "(absent)";
  std::string out;
  // The kind decides the cast, so it has to agree with the record's class. Kinds other than 1 to 4
  // are taken as directories.
  switch (r->kind) {
    case 1:
      out = "N:" + std::to_string(static_cast<const ZEVDBRecordNumber*>(r)->value);
      break;
    case 2:
      out = "S:" + static_cast<const std::string&>(*static_cast<const ZEVDBRecordString*>(r));
      break;
    case 3:
      out = "NA:";
      // A comma follows each element, the last one included: {1, 2} renders as "NA:1,2,".
      for (int32_t v : *static_cast<const ZEVDBRecordNumberArray*>(r)) out += std::to_string(v) + ",";
      break;
    case 4:
      out = "SA:";
      for (const std::string& v : *static_cast<const ZEVDBRecordStringArray*>(r)) out += v + ",";
      break;
    default:
      // A directory shows the number of its direct children, so Graphic with Width below it is
      // "D:1" and an empty STRUCT "D:0".
      out = "D:" + std::to_string(static_cast<const ZEVDBRecordDirectory*>(r)->size());
  }
  // Bit 0 of the flags marks a const record: NUMBER const X = 3 renders as "N:3/c".
  if (r->flags & 1) out += "/c";
  return out;
}

}  // namespace

using ParseFileTest = DbTest;

// Each snippet is parsed in a fresh manager under "userdb"; then either the
// named record (or, for a name starting with '$', the define) renders as
// expected, or the parse fails with the expected message.
TEST_F(ParseFileTest, StatementTable) {
  // Rows with a name are checked against what the parse left in the manager, rows without one
  // against the message it raised. Numbering starts the same way in each row: userdb takes 1 and
  // the first record below it 2, which is where no=2 comes from in the rows that put a STRUCT over
  // a NUMBER.
  struct Case {
    // Rules the texts settle: block comments nest, so an inner COMMENT_START needs a COMMENT_END
    // of its own. An array size of [] or [0] takes the elements as they come, while [2] with one
    // value is refused. A comma may follow the last element. A reserved word is refused as a value
    // even between quotes.
    const char* text;
    // A DEFINE is found under its full name and its short one, hence both $userdb.N and $N. An
    // ENUM member has no such bare name: $C is absent, and a value has to say E.C.
    const char* name;    // checked record or $define; "" for an error case
    // Numbers take C's prefixes: 0x10 is 16, 010 is 8, and 08 stops at the digit 8 and gives 0.
    // 2147483648 wraps to the lowest int32_t, and 4294967296 gives -1. An ENUM member without a
    // value is the previous one plus 1, starting from 0: A, B = 5, C gives 0, 5, 6, and after A =
    // 1 | 2, which is 3, B is 4.
    const char* expect;  // rendering, or the exact message
  } cases[] = {
      {"NUMBER X = 1 | 2 | 4;", "userdb.X", "N:7"},
      {"NUMBER X = 0x10;", "userdb.X", "N:16"},
      {"NUMBER X = 010;", "userdb.X", "N:8"},
      {"NUMBER X = -1;", "userdb.X", "N:-1"},
      {"NUMBER X = 08;", "userdb.X", "N:0"},
      {"NUMBER X = 4294967296;", "userdb.X", "N:-1"},
      {"NUMBER X = 2147483648;", "userdb.X", "N:-2147483648"},
      {"NUMBER X = -0x10;", "userdb.X", "N:-16"},
      {"NUMBER const X = 3;", "userdb.X", "N:3/c"},
      {"NUMBER Graphic.Width = 3;", "userdb.Graphic", "D:1"},
      {"NUMBER X\n=\n5\n;", "userdb.X", "N:5"},
      {"NUMBER X # comment\n = 3;", "userdb.X", "N:3"},
      {"NUMBER X = 1; # NUMBER Y = 2;", "userdb.Y", "(absent)"},
      {"NUMBER X COMMENT_START ; junk COMMENT_END = 5;", "userdb.X", "N:5"},
      {"COMMENT_START COMMENT_START x COMMENT_END NUMBER Y = 1; COMMENT_END NUMBER X = 2;", "userdb.Y", "(absent)"},
      {"NUMBERARRAY A[3] = {1, 2, 3,};", "userdb.A", "NA:1,2,3,"},
      {"NUMBERARRAY A[] = {1, 2};", "userdb.A", "NA:1,2,"},
      {"NUMBERARRAY A[0] = {1};", "userdb.A", "NA:1,"},
      {"NUMBERARRAY A[] = {1|2, -4,\n 0x10};", "userdb.A", "NA:3,-4,16,"},
      {"STRING S = Hello;", "userdb.S", "S:Hello"},
      {"STRING S = \"a #b\t\";", "userdb.S", "S:a #b\t"},
      {"STRING S = \"\";", "userdb.S", "S:"},
      {"STRING S = \"\x88\xA4 \x83\x5C\";", "userdb.S", "S:\x88\xA4 \x83\x5C"},
      {"STRINGARRAY T[2] = {\"a b\", c,};", "userdb.T", "SA:a b,c,"},
      {"STRUCT S = { };", "userdb.S", "D:0"},
      {"STRUCT const = { };", "userdb.const", "D:0"},
      {"STRUCT S = { NUMBER A = 1; STRUCT T = { STRING B = x; }; };", "userdb.S.T.B", "S:x"},
      // A statement after others of other keywords starts afresh.
      {"STRUCT S = { NUMBER const A = 1; STRING B = x; NUMBER C = 2; };", "userdb.S.C", "N:2"},
      {"STRUCT S = { NUMBERARRAY A[2] = {1, 2}; NUMBER N = 1; NUMBERARRAY B[] = {3}; };", "userdb.S.B", "NA:3,"},
      {"ENUM E = { A, B = 5, C };\nNUMBER X = E.C;", "userdb.X", "N:6"},
      {"ENUM E = { A, B = 5, C };", "$userdb.E.A", "V:0"},
      {"ENUM E = { A, B = 5, C };", "$C", "(no define)"},
      {"ENUM E = { A = 1 | 2, B, };", "$userdb.E.B", "V:4"},
      {"DEFINE N = 3;\nNUMBER X = N;", "userdb.X", "N:3"},
      {"DEFINE N = 3;", "$userdb.N", "V:3"},
      {"DEFINE N = 1 | 6;", "$N", "V:7"},
      {"DEFINE N = 2;\nNUMBERARRAY A[N] = {N, N};", "userdb.A", "NA:2,2,"},
      // A define made on the line serves the rest of it.
      {"DEFINE N = 3; NUMBER X = N;", "userdb.X", "N:3"},
      {"ENUM E = { A = 2, B = E.A | 4 };", "$userdb.E.B", "V:6"},
      {"NUMBER A = NUMBER", "", "予約済みの名前を定義(word=NUMBER)"},
      {"STRING S = \"NUMBER\";", "", "予約済みの名前を定義(word=NUMBER)"},
      {"STRUCT S = NUMBER", "", "予約済みの名前を定義(word=NUMBER)"},
      {"COMMENT_END", "", "不正なコメントの記述"},
      // A block comment open at the end of the file names the line it began on.
      {"NUMBER X = 1;\nCOMMENT_START x\nCOMMENT_START\nCOMMENT_END\nNUMBER Y = 1;\n", "",
       "コメントが閉じられていない(line=2)"},
      {"X = 1;", "", "不正なキーワードを検出(word=X)"},
      {"NUMBER 1 = 2;", "", "不正な名前を検出(word=1)"},
      {"NUMBER X 1;", "", "\"=\"が抜けている(word=1)"},
      {"NUMBER X = y;", "", "不正な値を検出(word=y)"},
      {"NUMBER X = \"5\";", "", "不正な値を検出(word=5)"},
      {"NUMBER X = 1 2;", "", "\";\" または \"|\" が抜けている(word=2)"},
      {"NUMBERARRAY A[2] = {1};", "", "配列の要素数が不正(ArraySize=2, size=1)"},
      {"NUMBERARRAY A[1] = {};", "", "不正な値を検出(word=})"},
      {"NUMBERARRAY A = {1};", "", "\"[\"が抜けている(word==)"},
      {"NUMBERARRAY A[x] = {1};", "", "不正な値 または \"[\" が抜けている(word=x)"},
      {"NUMBERARRAY A[1 = {1};", "", "\"]\"が抜けている(word==)"},
      {"NUMBERARRAY A[1] {1};", "", "\"=\"が抜けている(word={)"},
      {"NUMBERARRAY A[1] = 1;", "", "\"{\"が抜けている(word=1)"},
      {"NUMBERARRAY A[] = {1 2};", "", "\",\" または \"}\" または \"|\" が抜けている(word=2)"},
      {"NUMBERARRAY A[] = {1, x};", "", "不正な値 または \"}\" が抜けている(word=x)"},
      {"NUMBERARRAY A[] = {1} x", "", "\";\"が抜けている(word=x)"},
      {"STRING S = 5;", "", "不正な値を検出(word=5)"},
      {"STRING S = a b;", "", "\";\"が抜けている(word=b)"},
      {"STRING S = \"abc;", "", "不正な値を検出(word=\")"},
      {"STRINGARRAY T[] = {a b};", "", "\",\" または \"}\" が抜けている(word=b)"},
      {"STRINGARRAY T[] = {1};", "", "不正な値を検出(word=1)"},
      {"STRINGARRAY T[] = {a, 1};", "", "不正な値 または \"}\" が抜けている(word=1)"},
      {"STRINGARRAY T[3] = {a};", "", "配列の要素数が不正(ArraySize=3, size=1)"},
      {"STRUCT 1 = { };", "", "不正な名前を検出(word=1)"},
      {"STRUCT S { };", "", "\"=\"が抜けている(word={)"},
      {"STRUCT S = };", "", "\"{\"が抜けている(word=})"},
      {"STRUCT S = { x };", "", "\"}\"が抜けている(word=x)"},
      {"STRUCT S = { } x", "", "\";\"が抜けている(word=x)"},
      {"NUMBER S = 1;\nSTRUCT S = { };", "", "データレコード種別の不一致(no=2, type=1, rname=userdb.S)"},
      {"NUMBER S = 1;\nSTRUCT S = { NUMBER A = 1; };", "", "データレコード種別の不一致(no=2, type=1, rname=userdb.S)"},
      {"ENUM E = { 1 };", "", "不正な名前を検出(word=1)"},
      {"ENUM E = { A B };", "", "\"=\" または \",\" または \"}\" が抜けている(word=B)"},
      {"ENUM E = { A = x };", "", "不正な値を検出(word=x)"},
      {"ENUM E = { A = 1 2 };", "", "\",\" または \"}\" または \"|\" が抜けている(word=2)"},
      {"ENUM E = { A, 1 };", "", "不正な名前 または \"}\" が抜けている(word=1)"},
      {"ENUM E = { A } x", "", "\";\"が抜けている(word=x)"},
      {"ENUM E = { A, A };", "", "定義名が重複(defname=userdb.E.A)"},
      {"DEFINE 1 = 2;", "", "不正な名前を検出(word=1)"},
      {"DEFINE N = 1 2;", "", "\";\" または \"|\" が抜けている(word=2)"},
      {"DEFINE N = 3;\nDEFINE N = 4;", "", "定義名が重複(defname=userdb.N)"},
      {"INCLUDE I = 5;", "", "不正な値を検出(word=5)"},
      {"INCLUDE I = \"missing.zdb\";", "", "データベースのファイルオープンエラー(fname=missing.zdb)"},
      {"NUMBER X = 1; NUMBER X = 2;", "", "データレコード名の重複(name=userdb.X)"},
      {"NUMBER X = 1;\x1A", "", "文字種別の識別に失敗(chr=1A)"},
  };
  for (const Case& c : cases) {
    // The rows reuse names such as X, S and N, so records or defines left by an earlier row would
    // raise as duplicates, and the numbers in the messages would shift.
    mng = std::make_unique<ZEVDBMng>(0);
    const std::string message = Parse(c.text);
    if (!*c.name) {
      EXPECT_EQ(message, c.expect) << c.text;
      continue;
    }
    // Ends the whole table at a row that unexpectedly fails, since there would be no result to
    // look up.
    ASSERT_EQ(message, "") << c.text;
    std::string got;
    if (c.name[0] == '$') {
      int32_t value = 0;
      // The name is passed from its second character on, without the '$' that only marks the row.
      got = mng->GetDefine(c.name + 1, value) ? "V:" + std::to_string(value) : "(no define)";
    } else {
      // Looked up without must-exist, so a missing record reaches Render as null and does not
      // raise.
      got = Render(mng->FindRecord(c.name, 0, false));
    }
    EXPECT_EQ(got, c.expect) << c.text;
  }
}

TEST_F(ParseFileTest, OpenStatementAtTheEndNamesTheResolvedPath) {
  // The second text has its closing quote and semicolon and is still expected to end open, unlike
  // "a #b" in the table, where the # stands further in and belongs to the value.
  for (const char* text : {"NUMBER X = 1", "STRING S = \"#x\";", "STRUCT S = {"}) {
    mng = std::make_unique<ZEVDBMng>(0);
    // The same file is rewritten each round, and its full path is what the message has to contain.
    const std::string path = WriteFile("open.zdb", text);
    EXPECT_EQ(RaisedMessage([&] { mng->ParseFile(path, ""); }),
              "データベースの解析中に不正なEOFを検出(path=" + path + ")")
        << text;
  }
}

TEST_F(ParseFileTest, StructMembersAndNumbering) {
  ASSERT_EQ(Parse("STRUCT S = { NUMBER A = 1; };\nNUMBER B = 2;"), "");
  // S is made on the way to A, so it takes the lower number.
  EXPECT_EQ(mng->GetRecordNo("userdb"), 1u);
  EXPECT_EQ(mng->GetRecordNo("userdb.S"), 2u);
  EXPECT_EQ(mng->GetRecordNo("userdb.S.A"), 3u);
  // userdb lists its direct children: 2 for S and 4 for B. Number 3, A, is in the list of S.
  EXPECT_EQ(*mng->FindRecordAs<ZEVDBRecordDirectory>("userdb"), std::vector<uint32_t>({2, 4}));
}

TEST_F(ParseFileTest, DefinesAcrossPrefixes) {
  ASSERT_EQ(Parse("DEFINE N = 3;", "userdb"), "");
  // The second N does not clash, because its full name is tmpdb.N. The short name N is shared by
  // both files and moves on to the later value: N is now 4, userdb.N is still 3, and X, which uses
  // the short name, gets 4.
  ASSERT_EQ(Parse("DEFINE N = 4;\nNUMBER X = N;", "tmpdb"), "");
  int32_t value = 0;
  mng->GetDefine("N", value);
  EXPECT_EQ(value, 4);
  mng->GetDefine("userdb.N", value);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordNumber>("tmpdb.X")->value, 4);
  // Without a prefix the full name has a leading '.'.
  ASSERT_EQ(Parse("DEFINE M = 5;", ""), "");
  EXPECT_TRUE(mng->GetDefine(".M", value));
  // Defines outlive the parse that made them, so this second file can use M by its short name.
  ASSERT_EQ(Parse("NUMBER Top = M;", ""), "");
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordNumber>("Top")->value, 5);
}

TEST_F(ParseFileTest, IncludeIsFoundBesideTheIncludingFile) {
  // W takes its value from D, which shows that the short name works inside an included file as
  // well.
  WriteFile("sub/inner.zdb", "NUMBER V = 9;\nDEFINE D = 1;\nNUMBER W = D;");
  WriteFile("sub/outer.zdb", "STRUCT S = { INCLUDE Inc = \"inner.zdb\"; };");
  // Both files lie in sub and the INCLUDE gives a bare name, which the temporary folder itself
  // does not hold. The parse succeeds only if the folder of the including file is searched.
  ASSERT_EQ(RaisedMessage([&] { mng->ParseFile(PathOf("sub/outer.zdb"), "userdb"); }), "(none)");
  // The name of the INCLUDE is a level of its own: V lies below userdb, then the STRUCT S, then
  // Inc. The define D gets the same path in front of its full name.
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordNumber>("userdb.S.Inc.V")->value, 9);
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordNumber>("userdb.S.Inc.W")->value, 1);
  int32_t value = 0;
  EXPECT_TRUE(mng->GetDefine("userdb.S.Inc.D", value));
}

TEST_F(ParseFileTest, SelfIncludeStopsAtTheNestingLimitAndStateIsRestored) {
  // The file includes itself as its first statement, so each level opens one more file until the
  // limit stops it.
  const std::string path = WriteFile("self.zdb", "INCLUDE I = \"self.zdb\";");
  EXPECT_EQ(RaisedMessage([&] { mng->ParseFile(path, ""); }), "データベースのネストが限界(fname=self.zdb)");
  const std::vector<ZEVDBParsePlace>& chain = mng->ParseFailureChain();
  // 127 files are open when the next one is refused, and the refused one adds no place of its own.
  ASSERT_EQ(chain.size(), 127u);
  // Places run from the innermost file outwards. The inner ones carry the name written in the
  // INCLUDE, the last one the path handed to ParseFile.
  EXPECT_EQ(chain.front().file, "self.zdb");
  EXPECT_EQ(chain.front().line, 1);
  EXPECT_EQ(chain.back().file, path);
  // One line for each of the 127 files open when the limit struck.
  const std::string log = Log();
  size_t lines = 0;
  // Counts the message by its fixed beginning. Searching on from at + 1 steps past the match just
  // found, as the same position would be found again without end.
  for (size_t at = log.find("データベースの解析中にエラーが発生(fname="); at != std::string::npos;
       at = log.find("データベースの解析中にエラーが発生(fname=", at + 1))
    ++lines;
  EXPECT_EQ(lines, 127u);
  // Depth and path stack are back, so an include beside a new file is found
  // and the depth limit does not strike at once.
  WriteFile("other/inc.zdb", "NUMBER V = 1;");
  WriteFile("other/top.zdb", "INCLUDE I = \"inc.zdb\";");
  // Had the nesting count stayed at its limit, this two-file parse would fail with the nesting
  // message.
  EXPECT_EQ(RaisedMessage([&] { mng->ParseFile(PathOf("other/top.zdb"), "p"); }), "(none)");
  EXPECT_NE(mng->FindRecord("p.I.V", 1, false), nullptr);
}

TEST_F(ParseFileTest, SecondParseOfAFileFailsOnItsFirstRecord) {
  const std::string path = WriteFile("twice.zdb", "NUMBER A = 1;\nDEFINE D = 1;");
  mng->ParseFile(path, "userdb");
  // A fails before the DEFINE below it is reached, so this says nothing about defines. The second
  // file holds a define alone to cover them.
  EXPECT_EQ(RaisedMessage([&] { mng->ParseFile(path, "userdb"); }), "データレコード名の重複(name=userdb.A)");
  const std::string defines = WriteFile("twice2.zdb", "DEFINE E = 1;");
  mng->ParseFile(defines, "userdb");
  EXPECT_EQ(RaisedMessage([&] { mng->ParseFile(defines, "userdb"); }), "定義名が重複(defname=userdb.E)");
}

TEST_F(ParseFileTest, FailureNamesEveryFileOfTheIncludeChain) {
  WriteFile("inner.zdb", "NUMBER A = 1;\n\nNUMBER B = x;\n");
  WriteFile("middle.zdb", "STRUCT M = {\n INCLUDE I = \"inner.zdb\"; };\n");
  const std::string outer = WriteFile("outer.zdb", "\nINCLUDE I = \"middle.zdb\";\n");
  EXPECT_EQ(RaisedMessage([&] { mng->ParseFile(outer, ""); }), "不正な値を検出(word=x)");
  // Innermost first, each file as it was given.
  const std::vector<ZEVDBParsePlace>& chain = mng->ParseFailureChain();
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0].file, "inner.zdb");
  EXPECT_EQ(chain[0].line, 3);
  EXPECT_EQ(chain[1].file, "middle.zdb");
  EXPECT_EQ(chain[1].line, 2);
  EXPECT_EQ(chain[2].file, outer);
  EXPECT_EQ(chain[2].line, 2);
  // Logged innermost first, each file with the name it was given by.
  const std::string log = Log();
  // Each search includes the line number, so a right file name with a wrong line counts as not
  // found.
  const size_t inner = log.find("データベースの解析中にエラーが発生(fname=inner.zdb, line=3)");
  const size_t middle = log.find("データベースの解析中にエラーが発生(fname=middle.zdb, line=2)");
  const size_t outerLine = log.find("データベースの解析中にエラーが発生(fname=" + outer + ", line=2)");
  // The order checks alone would let a missing outer line pass, because npos is larger than any
  // position. A missing middle line needs no check of its own: it would fail the second
  // comparison.
  ASSERT_NE(inner, std::string::npos);
  ASSERT_NE(outerLine, std::string::npos);
  EXPECT_LT(inner, middle);
  EXPECT_LT(middle, outerLine);
  // A parse that fails before its first line leaves no chain.
  EXPECT_EQ(RaisedMessage([&] { mng->ParseFile(PathOf("nothing.zdb"), ""); }),
            "データベースのファイルオープンエラー(fname=" + PathOf("nothing.zdb") + ")");
  // The three places of the failure before are gone as well: the chain describes the latest parse,
  // and this one never had a file open.
  EXPECT_TRUE(mng->ParseFailureChain().empty());
}

TEST_F(ParseFileTest, LongLinesAreTokenizedWhole) {
  // A line of 1500 bytes and more whose 1023rd byte is a lead byte: a
  // reader cutting the line at 1023 bytes would split that character.
  std::string text;
  while (text.size() < 1500) text += "\x88\xA4";
  const std::string line = "STRING S = \"" + text + "\";\r\n";
  // Guards the layout the test depends on. The opening STRING S = " takes 12 bytes, so lead bytes
  // stand at the even offsets from 12 on, and offset 1022 is one of them.
  ASSERT_EQ(static_cast<unsigned char>(line[1022]), 0x88);
  // The statement on the next line shows that reading goes on at the right place after the long
  // one.
  ASSERT_EQ(Parse(line + "NUMBER N = 1;\r\n"), "");
  // Compares all 1500 bytes, so a character that was split, dropped or doubled anywhere would
  // show.
  EXPECT_EQ(static_cast<std::string&>(*mng->FindRecordAs<ZEVDBRecordString>("userdb.S")), text);
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordNumber>("userdb.N")->value, 1);
}

TEST_F(ParseFileTest, LoneLeadByteAtTheEndOfTheFile) {
  // The byte begins a two-byte character, but the file ends before the second one. The parse fails
  // on it even though the statement in front is complete.
  EXPECT_EQ(Parse("NUMBER N = 1;\x88"), "文字種別の識別に失敗(chr=88)");
}
