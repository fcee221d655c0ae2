// The restricted parse of files from outside the program (a peer's plan or
// scenario): one expected STRUCT, nothing that reaches beyond the file,
// limits, and failures reported with everything taken back.
#include <gtest/gtest.h>

#include <string>

#include "engine/db/ZEVDBRecordNumber.h"
#include "tests/db/DbTestSupport.h"

class OuterParseTest : public DbTest {
 protected:
  // "" when the file parses, else the failure's message.
  std::string ParseOuter(const std::string& text, const std::string& prefix = "") {
    const std::string path = WriteFile("outer.zdb", text);
    // Cleared for each call, so the code, line and chain a test reads belong to the latest parse.
    error = ZEVDBParseError();
    return mng->ParseOuterFile(path, prefix, limits, &error) ? "" : error.message;
  }
  // The name given here is the topName, the one STRUCT the file has to hold. Tests change it and
  // the limits before they parse.
  ZEVDBParseLimits limits{"send"};
  ZEVDBParseError error;
};

TEST_F(OuterParseTest, AcceptsTheExpectedTree) {
  EXPECT_EQ(ParseOuter("STRUCT send = {\n NUMBER Seed = 5;\n STRUCT Hero = { STRING Name = \"x\"; };\n};\n"), "");
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordNumber>("send.Seed")->value, 5);
  limits.topName = "SCENARIO";
  // The prefix goes in front of the expected name, which the file itself still writes as plain
  // SCENARIO.
  EXPECT_EQ(ParseOuter("STRUCT SCENARIO = { NUMBER Turn = 1; };", "tmpdb"), "");
  EXPECT_NE(mng->FindRecord("tmpdb.SCENARIO.Turn", 1, false), nullptr);
  // The program's own defines still give values.
  mng->AddDefine("D", 4, false);
  limits.topName = "send";
  // The tree of the first parse has to go, because a second send would be refused as a duplicate.
  mng->DeleteRecord("send", false);
  EXPECT_EQ(ParseOuter("STRUCT send = { NUMBER a = D; };"), "");
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordNumber>("send.a")->value, 4);
}

TEST_F(OuterParseTest, RefusesAndTakesEverythingBack) {
  // keep takes 1 and keep.v 2, so the 3 expected at the end is the first number a failed parse
  // could have held on to.
  mng->AddRecord(new ZEVDBRecordNumber("keep.v", 0, 1));
  struct Case {
    const char* text;
    const char* message;
    int32_t line;
  } cases[] = {
      {"STRUCT send = { INCLUDE I = \"/etc/passwd\"; };", "外部ファイルでは使用できない命令(word=INCLUDE)", 1},
      {"STRUCT send = {\nDEFINE D = 1; };", "外部ファイルでは使用できない命令(word=DEFINE)", 2},
      {"ENUM E = { A };", "外部ファイルでは使用できない命令(word=ENUM)", 1},
      {"NUMBER x = 1;", "外部ファイルの構造が不正(word=NUMBER)", 1},
      {"STRUCT other = { NUMBER x = 1; };", "外部ファイルの構造が不正(word=other)", 1},
      {"STRUCT send.x = { };", "外部ファイルの構造が不正(word=send.x)", 1},
      {"STRUCT send = { NUMBER a = 1; };\nSTRUCT send = { };", "外部ファイルの構造が不正(word=STRUCT)", 2},
      {"", "外部ファイルの構造が不正(word=send)", 0},
      {"STRUCT send = { NUMBER a = 1; NUMBER b = x; };", "不正な値を検出(word=x)", 1},
      {"STRUCT send = { NUMBER a = 1; NUMBER a = 2; };", "データレコード名の重複(name=send.a)", 1},
      {"STRUCT send = { NUMBER a = 1; };\nNUMBER b = 2;", "外部ファイルの構造が不正(word=NUMBER)", 2},
      {"STRUCT send = { NUMBER a = 1;", "データベースの解析中に不正なEOFを検出(path=", 1},
  };
  for (const Case& c : cases) {
    const std::string message = ParseOuter(c.text);
    // Compares the beginning only, because the message of the last row goes on with the path of
    // the file.
    EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << c.text;
    EXPECT_EQ(error.code, kExcSyntax) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.chain.size(), c.line > 0 ? 1u : 0u) << c.text;
    EXPECT_EQ(mng->FindRecord("send", 0, false), nullptr) << c.text;
  }
  EXPECT_NE(mng->FindRecord("keep.v", 1, false), nullptr);
  // Nothing of the failed parses is left: numbers are free again.
  EXPECT_EQ(mng->AddRecord(new ZEVDBRecordNumber("after", 0, 1)), 3u);
}

TEST_F(OuterParseTest, ExistingTreeIsNeitherMergedNorTouched) {
  mng->AddRecord(new ZEVDBRecordNumber("send.old", 0, 1));
  // The message names send and not send.new: the clash is found at the top STRUCT, before its
  // members could mix with the old tree.
  EXPECT_EQ(ParseOuter("STRUCT send = { NUMBER new = 1; };"), "データレコード名の重複(name=send)");
  EXPECT_NE(mng->FindRecord("send.old", 1, false), nullptr);
  EXPECT_EQ(mng->FindRecord("send.new", 1, false), nullptr);
}

TEST_F(OuterParseTest, LimitsAndFileKinds) {
  limits.maxFileBytes = 100;
  // The text is 217 bytes long. The size in the message is the limit, not the length of the file.
  EXPECT_EQ(ParseOuter("STRUCT send = {" + std::string(200, ' ') + "};"),
            "データベースのファイルが上限を超過(size=100)");
  // Each limit is widened again before the next one is narrowed, so that the text can fail on one
  // limit alone. Here the line has 77 bytes against 50.
  limits.maxFileBytes = 1 << 20;
  limits.maxLineBytes = 50;
  EXPECT_EQ(ParseOuter("STRUCT send = {" + std::string(60, ' ') + "};"), "データベースの行が上限を超過(size=50)");
  limits.maxLineBytes = 1 << 16;
  limits.maxRecords = 3;
  // send counts as a record too: send, a and b use up the three, and c is the one refused.
  EXPECT_EQ(ParseOuter("STRUCT send = { NUMBER a = 1; NUMBER b = 1; NUMBER c = 1; };"),
            "外部ファイルのレコード数が上限を超過(name=send.c)");
  limits.maxRecords = 100;
  limits.maxArrayElements = 2;
  // The third element is one too many, and the message names the array it belongs to.
  EXPECT_EQ(ParseOuter("STRUCT send = { NUMBERARRAY a[] = {1, 2, 3}; };"),
            "外部ファイルの配列が上限を超過(name=send.a)");
  EXPECT_EQ(mng->FindRecord("send", 0, false), nullptr);
  // Only regular files are opened.
  ZEVDBParseError failure;
  // /dev/zero can be opened and read without end, so it has to be refused by its kind and not by a
  // size limit.
  EXPECT_FALSE(mng->ParseOuterFile("/dev/zero", "", limits, &failure));
  EXPECT_EQ(failure.message, "データベースのファイルオープンエラー(fname=/dev/zero)");
  // An empty name makes PathOf give the temporary folder itself, so this asks for a directory to
  // be parsed.
  EXPECT_FALSE(mng->ParseOuterFile(PathOf(""), "", limits, &failure));
}
