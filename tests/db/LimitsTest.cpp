// Files from outside and local files at and past the parse's limits: each
// refused with its message and nothing taken, no depth reaching the stack,
// and the memory a parse keeps a small multiple of the file's size.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/db/ZEVDBRecordNumber.h"
#include "tests/db/DbTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has its own heap, which it counts.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the heap holds for the program now.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// The engine without memory pools, so the heap sees every allocation.
ZEVSysConfig NoPools() {
  ZEVSysConfig config = TestSysConfig();
  std::memset(config.pools, 0, sizeof config.pools);
  return config;
}

std::string Repeat(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// A plan of STRUCTs nested to the given depth around the body.
std::string Nested(size_t depth, const std::string& name, const std::string& body) {
  return "STRUCT send = {\n" + Repeat("STRUCT " + name + " = {\n", depth - 1) + body + Repeat("};\n", depth);
}

}  // namespace

class LimitsTest : public DbTest {
 protected:
  // "" when the file parses under the limits, else the failure's message.
  std::string ParseOuter(const std::string& text) {
    const std::string path = WriteFile("outer.zdb", text);
    error = ZEVDBParseError();
    return mng->ParseOuterFile(path, "", limits, &error) ? "" : error.message;
  }
  ZEVDBParseLimits limits{"send"};
  ZEVDBParseError error;
};

TEST_F(LimitsTest, OuterFilesNestNoDeeperThanTheLimit) {
  const std::string deepName = "send" + Repeat(".a", 15);
  EXPECT_EQ(ParseOuter(Nested(16, "a", "NUMBER x = 1;\n")), "外部ファイルの階層が上限を超過(name=" + deepName + ")");
  EXPECT_EQ(ParseOuter(Nested(16, "a", "")), "");
  EXPECT_NE(mng->FindRecord(deepName, ZEV_DBREC_DIRECTORY, false), nullptr);
  mng->DeleteRecord("send", false);
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {Nested(17, "a", ""), "外部ファイルの階層が上限を超過(name=" + deepName + ")"},
      {"STRUCT send = { NUMBER " + Repeat("b.", 15) + "c = 1; };",
       "外部ファイルの階層が上限を超過(name=send." + Repeat("b.", 15) + "c)"},
      // Thirty thousand levels, as a hostile peer sent them, end at the limit.
      {Nested(30000, "a", ""), "外部ファイルの階層が上限を超過(name=" + deepName + ")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseOuter(c.text), c.message);
    EXPECT_EQ(error.code, kExcSyntax);
    EXPECT_EQ(mng->FindRecord("send", 0, false), nullptr);
  }
  // A dotted name at the limit is taken.
  EXPECT_EQ(ParseOuter("STRUCT send = { NUMBER " + Repeat("b.", 14) + "c = 1; };"), "");
}

// A plan at each limit keeps less than 64 times its size: records keep
// their own part of the name, not the path to it, however long that is.
TEST(LimitsMemoryTest, APlanAtEachLimitCostsASmallMultipleOfItsSize) {
  ScopedEngine engine(NoPools());
  const ZEVDBParseLimits limits{"send"};
  const std::string longName(limits.maxLineBytes - 16, 'n');
  std::string records;
  for (size_t i = 0; records.size() < 2500000; ++i) records += "NUMBER r" + std::to_string(i) + "=1;\n";
  const std::string plans[] = {
      // the deepest path of the longest names, and records below it
      Nested(limits.maxDepth - 1, longName, records),
      // an array of the most elements, one a line
      Nested(2, "a", "NUMBERARRAY x[] = {\n" + Repeat("1,\n", limits.maxArrayElements) + "};\n"),
      // texts as long as a line takes
      Nested(2, "a", "STRING t = \"" + std::string(limits.maxLineBytes - 20, 't') + "\";\n"),
  };
  for (const std::string& plan : plans) {
    const std::string path = engine.Dir().File("plan.zdb");
    WriteHostFile(path, plan);
    ZEVDBMng mng(0);
    const size_t before = HeapInUse();
    ZEVDBParseError error;
    ASSERT_TRUE(mng.ParseOuterFile(path, "", limits, &error)) << error.message;
    EXPECT_LT(HeapInUse() - before, 64 * plan.size()) << plan.size();
  }
}

TEST_F(LimitsTest, LocalFilesAreBoundedButUsable) {
  // A line beyond the limit is refused once the limit is read, not whole.
  EXPECT_EQ(Parse("NUMBER a = 1;\nSTRING s = \"" + std::string(ZEVDBMng::kMaxLineBytes, 'x') + "\";\n"),
            "データベースの行が上限を超過(size=1048576)");
  EXPECT_EQ(mng->ParseFailureChain().front().line, 2);
  EXPECT_EQ(Parse("STRING s = \"" + std::string(ZEVDBMng::kMaxLineBytes - 20, 'x') + "\";\n"), "");
  // Files that include the next one twice, to a depth that would open 2^22
  // files: the tree stops at the number of files one parse opens.
  for (int i = 0; i < 22; ++i)
    WriteFile("f" + std::to_string(i) + ".zdb", "INCLUDE A = \"f" + std::to_string(i + 1) + ".zdb\";\nINCLUDE B = \"f" +
                                                    std::to_string(i + 1) + ".zdb\";\n");
  WriteFile("f22.zdb", "NUMBER v = 1;\n");
  const std::string message = RaisedMessage([&] { mng->ParseFile(PathOf("f0.zdb"), "p"); });
  EXPECT_EQ(message.substr(0, message.find('(')), "データベースのファイル数が上限を超過") << message;
  EXPECT_NE(message.find("count=1024"), std::string::npos) << message;
  // NUL bytes: a file of them, and a large file that is all holes, are
  // refused at once.
  EXPECT_EQ(Parse(std::string(4096, '\0')), "文字種別の識別に失敗(chr=00)");
  EXPECT_EQ(Parse("NUMBER c = 1;\nNUMBER d = 2;" + std::string(1, '\0') + "\n"), "文字種別の識別に失敗(chr=00)");
  EXPECT_EQ(mng->ParseFailureChain().front().line, 2);
  const std::string sparse = WriteFile("sparse.zdb", "");
  std::filesystem::resize_file(sparse, std::uintmax_t(1) << 30);
  EXPECT_NE(RaisedMessage([&] { mng->ParseFile(sparse, ""); }), "(none)");
}

// Trees far deeper than the stack could follow are made, written to the
// cache, named and deleted with no recursion.
TEST_F(LimitsTest, DeepTreesReachNoStack) {
  const size_t depth = 100000;
  const std::string name = "a" + Repeat(".a", depth - 1);
  mng->AddRecord(new ZEVDBRecordNumber(name + ".x", 0, 1));
  EXPECT_EQ(mng->FindRecord(name + ".x", 1, true)->FullName(), name + ".x");
  mng->SaveCache(PathOf("deep.dat"), "a");
  ZEVDBMng loaded(0);
  loaded.LoadCache(PathOf("deep.dat"));
  EXPECT_NE(loaded.FindRecord(name + ".x", 1, false), nullptr);
  mng->DeleteRecord("a", false);
  EXPECT_EQ(mng->FindRecord("a", 0, false), nullptr);
  // The parse keeps a statement's own name only, at any nesting.
  ASSERT_EQ(Parse(Repeat("STRUCT b = {\n", depth) + "NUMBER x = 1;\n" + Repeat("};\n", depth), ""), "");
  EXPECT_NE(mng->FindRecord("b" + Repeat(".b", depth - 1) + ".x", 1, false), nullptr);
  mng->DeleteRecord("b", true);
}
