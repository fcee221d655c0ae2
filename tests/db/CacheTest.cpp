// The binary cache of the start-up data bases: freshness, the round trip,
// and damaged caches that fall back to the text after a full rollback.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/db/ZEVDBRecordNumber.h"
#include "tests/db/DbTestSupport.h"

namespace {

const char* const kSystemText =
    "DEFINE Big = 7;\n"
    "ENUM Color = { Red, Green = 5, Blue };\n"
    "STRUCT Window = {\n"
    "  NUMBER const XPosi = -1;\n"
    "  NUMBER Width = Big;\n"
    "  STRING Caption = \"\x95\x5C \x83\x7C\";\n"
    "  NUMBERARRAY Sizes[] = {800, 1024, Color.Blue};\n"
    "  STRINGARRAY Fonts[2] = {\"a\", \"\"};\n"
    "  STRUCT Inner = { NUMBER Deep = 2; };\n"
    "};\n"
    "STRUCT Graphic = { NUMBER VSyncWait = 1; };\n"
    "NUMBER Window.Late = 3;\n";

std::string Int(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}
std::string Text(const std::string& s) { return Int(static_cast<uint32_t>(s.size() + 1)) + s + std::string(1, '\0'); }
std::string NumberEntry(const std::string& name, int32_t v) {
  return Int(1) + Text(name) + Int(static_cast<uint32_t>(v));
}

void SetAge(const std::string& path, int secondsAgo) {
  std::filesystem::last_write_time(path,
                                   std::filesystem::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

}  // namespace

class CacheTest : public DbTest {
 protected:
  // A source older than any cache written from now on.
  void WriteSystem(const std::string& text = kSystemText) {
    WriteFile("system.zdb", text);
    SetAge(PathOf("system.zdb"), 100);
  }
  bool XPosiIsConst() { return mng->FindRecord("systemdb.Window.XPosi", 1, true)->flags & 1; }
  const std::string cache = "_chace/system.dat";
};

TEST_F(CacheTest, WrittenAfterAParseAndLoadedWhileFresh) {
  WriteSystem();
  mng = std::make_unique<ZEVDBMng>(1);
  EXPECT_TRUE(XPosiIsConst());  // parsed
  EXPECT_NE(Log().find("データベースキャッシュ無効(fname=system.zdb)"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(PathOf(cache)));

  ZEVDBMng parsed(0);
  parsed.ParseFile(PathOf("system.zdb"), "systemdb");
  mng = std::make_unique<ZEVDBMng>(1);
  EXPECT_FALSE(XPosiIsConst());  // from the cache, which keeps no const flag
  EXPECT_NE(Log().find("データベースキャッシュ有効(fname=_chace\\system.dat)"), std::string::npos);
  ExpectSameTree(parsed, *mng, "systemdb");
  int32_t value = 0;
  // Every define of the data base is also there under its bare name.
  ASSERT_TRUE(mng->GetDefine("systemdb.Color.Blue", value));
  EXPECT_EQ(value, 6);
  ASSERT_TRUE(mng->GetDefine("Blue", value));
  EXPECT_EQ(value, 6);
  ASSERT_TRUE(mng->GetDefine("Big", value));
}

TEST_F(CacheTest, StaleOrEqualTimesParseTheTextAgain) {
  WriteSystem("NUMBER const V = 1;\n");
  mng = std::make_unique<ZEVDBMng>(1);
  for (int age : {0, -50}) {  // equal times, then a source newer than the cache
    const auto stamp = std::filesystem::last_write_time(PathOf(cache));
    WriteFile("system.zdb", "NUMBER const V = 2;\n");
    std::filesystem::last_write_time(PathOf("system.zdb"), stamp - std::chrono::seconds(age));
    mng = std::make_unique<ZEVDBMng>(1);
    const ZEVDBRecord* v = mng->FindRecord("systemdb.V", 1, true);
    EXPECT_EQ(static_cast<const ZEVDBRecordNumber*>(v)->value, 2);
    EXPECT_TRUE(v->flags & 1);
  }
}

TEST_F(CacheTest, CacheWithoutItsSourceIsNotUsed) {
  WriteSystem();
  mng = std::make_unique<ZEVDBMng>(1);
  mng.reset();
  std::filesystem::remove(PathOf("system.zdb"));
  EXPECT_EQ(RaisedMessage([&] { ZEVDBMng m(1); }), "データベースのファイルオープンエラー(fname=system.zdb)");
}

// Each damaged cache is given up whole: the text is parsed, every record and
// define exists once, and a sound cache replaces the damaged one.
TEST_F(CacheTest, DamagedCachesFallBackToTheText) {
  const std::string good =
      Int(0x48444546) + Text("systemdb.Big") + Int(7) + Int(0x48524543) + NumberEntry("systemdb.Window.XPosi", -1);
  const std::string damaged[] = {
      "XXXX" + good,
      good + Int(9) + Text("systemdb.Bad") + Int(1),            // bad kind after good entries
      good + Int(1) + Text("systemdb.Cut"),                     // ends inside an entry
      good + Int(1) + Int(0x7FFFFFFF) + "systemdb.Huge",        // length beyond the file
      good + Int(3) + Text("systemdb.Arr") + Int(0xFFFFFFFF),   // negative count
      good + Int(4) + Text("systemdb.SArr") + Int(0x10000000),  // count beyond the file
      good + Int(1) + Int(5) + "abcde" + Int(1),                // name without its NUL
      good + Int(1) + Int(0) + Int(1),                          // empty length
      good + "CE",                                              // a cut marker word
      "",                                                       // empty file
      Int(0x48444546) + Text("systemdb.Big") + Int(7),          // no record section
      good + NumberEntry("systemdb.Window.XPosi", 5),           // duplicate record
  };
  for (const std::string& bytes : damaged) {
    WriteSystem();
    std::filesystem::create_directories(PathOf("_chace"));
    WriteFile(cache, bytes);
    mng = std::make_unique<ZEVDBMng>(1);
    EXPECT_TRUE(XPosiIsConst());
    // Tried, then given up for the text.
    const std::string log = Log();
    const size_t tried = log.rfind("データベースキャッシュ有効(fname=_chace\\system.dat)");
    EXPECT_NE(tried, std::string::npos);
    EXPECT_LT(tried, log.rfind("データベースキャッシュ無効(fname=system.zdb)"));
    EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordDirectory>("systemdb.Window")->size(), 7u);
    EXPECT_EQ(mng->FindRecord("systemdb.Bad", 0, false), nullptr);
    EXPECT_EQ(mng->FindRecord("systemdb.Cut", 0, false), nullptr);
    // The rewritten cache is whole: the next start loads it.
    mng = std::make_unique<ZEVDBMng>(1);
    EXPECT_FALSE(XPosiIsConst());
    mng.reset();
    std::filesystem::remove(PathOf(cache));
  }
}

TEST_F(CacheTest, RecordsOnlyCacheLoads) {
  WriteSystem();
  WriteFile(cache, Int(0x48524543) + NumberEntry("systemdb.Only", 4));
  mng = std::make_unique<ZEVDBMng>(1);
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordNumber>("systemdb.Only")->value, 4);
  EXPECT_EQ(mng->FindRecord("systemdb.Window", 0, false), nullptr);
}

TEST_F(CacheTest, FailedLoadRestoresDefinesOverwrittenByIt) {
  WriteSystem("DEFINE M = 1;\nNUMBER V = M;\n");
  WriteFile("resource.zdb", "NUMBER R = 2;\n");
  SetAge(PathOf("resource.zdb"), 100);
  WriteFile("_chace/resource.dat", Int(0x48444546) + Text("resourcedb.M") + Int(2) + Int(0x48524543) +
                                       NumberEntry("resourcedb.X.Y", 1) + NumberEntry("systemdb.Intruder", 1) + Int(7));
  mng = std::make_unique<ZEVDBMng>(2);
  int32_t value = 0;
  ASSERT_TRUE(mng->GetDefine("M", value));
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(mng->GetDefine("resourcedb.M", value));
  EXPECT_EQ(mng->FindRecord("resourcedb.X", 0, false), nullptr);
  EXPECT_EQ(mng->FindRecord("systemdb.Intruder", 0, false), nullptr);
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordDirectory>("systemdb")->size(), 1u);
  EXPECT_EQ(mng->FindRecordAs<ZEVDBRecordNumber>("resourcedb.R")->value, 2);
}

TEST_F(CacheTest, ACacheThatCannotBeWrittenFailsTheStart) {
  WriteSystem();
  std::filesystem::remove_all(PathOf("_chace"));
  WriteFile("_chace", "a file where the folder should be");
  EXPECT_EQ(RaisedMessage([&] { ZEVDBMng m(1); }), "ファイルオープンエラー(fname=_chace\\system.dat.tmp)");
}

TEST(CachePathTest, NameIsMadeFromTheFileName) {
  EXPECT_EQ(ZEVDBMng::CachePath("system.zdb"), "_chace\\system.dat");
  EXPECT_EQ(ZEVDBMng::CachePath("DATA\\a.zdb"), "_chace\\DATA_a.dat");
}
