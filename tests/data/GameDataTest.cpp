// The shipped game folder against every constraint the rules, the computer
// player and the screens rely on, and the checks against broken copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordDirectory.h"
#include "engine/db/ZEVDBRecordString.h"
#include "tests/data/GameDataCheck.h"
#include "tests/support/ScopedEngine.h"
#include "tests/support/TestGameDir.h"

namespace fs = std::filesystem;

namespace {
// Opens in binary mode so that line ends and double-byte text arrive byte for byte. A file that
// cannot be opened gives an empty string, so the tests below check the size or search the text
// before they rely on it.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> Scenarios() {
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(fs::path(TestGameDir()) / "SCENARIO"))
    if (e.path().filename().string().rfind("sce_", 0) == 0 && e.path().extension() == ".zdb") files.push_back(e.path());
  // A directory iterator gives its entries in no set order; sorting makes each run visit the
  // scenarios in the same one.
  std::sort(files.begin(), files.end());
  return files;
}

// The faults of the master data with one scenario, parsed as the game does.
std::string CheckGame(const std::string& data, const std::string& scenario) {
  // Both files go into one "userdb" tree, because Scenario() compares the scenario with the master
  // data there. A parse error is not caught here: it leaves as an exception for the caller.
  ZEVDBMng db(0);
  db.ParseFile(data, "userdb");
  db.ParseFile(scenario, "userdb");
  GameDataCheck check(db);
  check.Master(data);
  check.Scenario(scenario);
  return check.Report();
}

// Gives the text of a ZEVException thrown by f, or "" when f returns, so a parse can be tested
// with one comparison that also prints the parser's own words. Exceptions of other types pass
// through.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const ZEVException& e) {
    return e.message;
  }
  return "";
}

class GameDataTest : public ::testing::Test {
 protected:
  ScopedEngine engine;
  std::string data = TestGameDir() + "/DATA/data.zdb";
};
}  // namespace

TEST_F(GameDataTest, EveryScenarioWithTheMasterDataKeepsEveryConstraint) {
  std::vector<fs::path> scenarios = Scenarios();
  // Without a minimum an empty folder would let the loop below pass with nothing checked.
  ASSERT_GE(scenarios.size(), 3u);
  for (auto& s : scenarios) {
    std::string faults;
    // A throwing parse leaves faults empty, so the error text has to be compared as well;
    // otherwise an unreadable scenario would pass.
    std::string error = Message([&] { faults = CheckGame(data, s.string()); });
    EXPECT_EQ(error, "") << s;
    EXPECT_EQ(faults, "") << s;
  }
}

TEST_F(GameDataTest, ScenariosParseAgainAtEverySetUpVisitAndHoldOnlyTheScenario) {
  // The set-up screen parses every scenario into "tmpdb" at each visit,
  // deleting the tree in between; defines would be left behind and clash.
  ZEVDBMng db(0);
  // The second visit is the real test: names left behind by the first would clash when the same
  // files are parsed again.
  for (int visit = 0; visit < 2; ++visit)
    for (auto& s : Scenarios()) {
      EXPECT_EQ(Message([&] { db.ParseFile(s.string(), "tmpdb"); }), "") << s;
      auto* top = static_cast<ZEVDBRecordDirectory*>(db.FindRecord("tmpdb", ZEV_DBREC_DIRECTORY, true));
      ASSERT_EQ(top->size(), 1u) << s;
      EXPECT_EQ(db.GetRecord((*top)[0], 0, true)->FullName(), "tmpdb.SCENARIO") << s;
      db.DeleteRecord("tmpdb", true);
    }
  EXPECT_TRUE(db.Defines().empty());
}

TEST_F(GameDataTest, ScenariosSurviveBeingSavedAndLoadedAgain) {
  // A save is the scenario tree written back as text; every name and text
  // of the shipped scenarios must read back unchanged.
  for (auto& s : Scenarios()) {
    ZEVDBMng first(0);
    first.ParseFile(data, "userdb");
    first.ParseFile(s.string(), "userdb");
    std::string saved = first.DumpTextString("userdb.SCENARIO");
    std::string copy = engine.Dir().File("save_" + s.filename().string());
    WriteHostFile(copy, saved);
    ZEVDBMng second(0);
    second.ParseFile(data, "userdb");
    EXPECT_EQ(Message([&] { second.ParseFile(copy, "userdb"); }), "") << s;
    // Compares dump with dump, not with the shipped file, whose layout need not survive; a name or
    // text that reads back changed shows as a difference.
    EXPECT_EQ(second.DumpTextString("userdb.SCENARIO"), saved) << s;
    GameDataCheck check(second);
    check.Scenario(copy);
    EXPECT_EQ(check.Report(), "") << s;
  }
}

TEST_F(GameDataTest, SystemAndResourceDataBasesHoldTheirKeys) {
  ZEVDBMng db(0);
  std::string system = TestGameDir() + "/system.zdb", resource = TestGameDir() + "/resource.zdb";
  ASSERT_EQ(Message([&] { db.ParseFile(system, "systemdb"); }), "");
  ASSERT_EQ(Message([&] { db.ParseFile(resource, "resourcedb"); }), "");
  GameDataCheck check(db);
  check.System(system);
  check.Resource(resource);
  EXPECT_EQ(check.Report(), "");
  // The sound files are named as the game opens them, from its folder.
  for (uint32_t no : *db.FindRecordAs<ZEVDBRecordDirectory>("resourcedb.Sound")) {
    std::string name = *db.FindRecordAs<ZEVDBRecordString>(db.GetRecord(no, 0, true)->FullName() + ".FileName");
    // Turns backslashes into slashes, which std::filesystem accepts as separators on every host.
    std::replace(name.begin(), name.end(), '\\', '/');
    EXPECT_TRUE(fs::exists(fs::path(TestGameDir()) / name)) << name;
  }
}

TEST_F(GameDataTest, MapDrawsEveryAreaWithItsLinksAndMarks) {
  std::string bmp = Read(TestGameDir() + "/DATA/map.bmp");
  // A BMP with 8 bits a pixel has 54 bytes of headers and a full palette of 256 entries of 4
  // bytes, 1024 in all. Past this check the header reads below stay inside the string.
  ASSERT_GT(bmp.size(), 54u + 1024u);
  // Reads four bytes, lowest first. The cast to uint8_t comes first because a plain char may be
  // signed, and 0xFF would then widen to a number with all upper bits set.
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 | uint32_t(uint8_t(bmp[at + 2])) << 16 |
           uint32_t(uint8_t(bmp[at + 3])) << 24;
  };
  ASSERT_EQ(bmp.substr(0, 2), "BM");
  const int width = int(u32(18)), height = int(u32(22));
  ASSERT_EQ(uint8_t(bmp[28]), 8) << "8 bits a pixel";
  ASSERT_EQ(u32(30), 0u) << "uncompressed";
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives (5 + 3) & ~3 = 8.
  const uint32_t offset = u32(10), stride = (uint32_t(width) + 3) & ~3u;
  // The exact size keeps the indexes of the copy loop inside the file.
  ASSERT_EQ(bmp.size(), offset + stride * height);
  std::vector<uint8_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y)  // rows are stored bottom-up
    for (int x = 0; x < width; ++x)
      pixels[size_t(y) * width + x] = uint8_t(bmp[offset + (height - 1 - y) * stride + x]);

  ZEVDBMng db(0);
  db.ParseFile(data, "userdb");
  GameDataCheck check(db);
  check.Map("map.bmp", width, height, pixels);
  EXPECT_EQ(check.Report(), "");
}

TEST_F(GameDataTest, ConfigurationRunsTheFullGame) {
  std::string c = Read(TestGameDir() + "/syscfg.cfg");
  // The fixed offsets below rely on this size: 16 log levels from 24 end at 88, and 32 pool
  // entries of 8 bytes end at 344, where the closing mark stands.
  ASSERT_EQ(c.size(), 348u);
  auto i32 = [&](size_t at) {
    return int32_t(uint32_t(uint8_t(c[at])) | uint32_t(uint8_t(c[at + 1])) << 8 | uint32_t(uint8_t(c[at + 2])) << 16 |
                   uint32_t(uint8_t(c[at + 3])) << 24);
  };
  EXPECT_EQ(c.substr(0, 4), "ZEVH");
  EXPECT_EQ(c.substr(344, 4), "ZEVF");
  EXPECT_EQ(i32(16), 2) << "run mode";
  EXPECT_EQ(i32(20), 0) << "start prompt";
  for (int level = 0; level < 16; ++level) EXPECT_EQ(i32(24 + 4 * level), level < 6 ? 1 : 0) << "log level " << level;
  // The game's own pools: ascending sizes from 16 bytes (so the first pool
  // that fits is also the smallest), each with blocks, then the table's end.
  int k = 0;
  // last starts at 0, so the first size must be positive. k outlives the loop: with sizes 16, 32,
  // 0 it stops at 2.
  for (int32_t last = 0; k < 32 && i32(88 + 8 * k) != 0; ++k) {
    EXPECT_GT(i32(88 + 8 * k), last) << "pool " << k;
    EXPECT_EQ(i32(88 + 8 * k) % 16, 0) << "pool " << k;
    EXPECT_GT(i32(92 + 8 * k), 0) << "pool " << k;
    last = i32(88 + 8 * k);
  }
  EXPECT_EQ(i32(88), 16);
  EXPECT_GE(k, 4);
  // Goes on from the first zero size, so no pool may follow a gap.
  for (; k < 32; ++k) EXPECT_EQ(i32(88 + 8 * k), 0) << "pool " << k;
}

TEST_F(GameDataTest, EveryShippedDataBaseKeepsTheByteRules) {
  std::vector<fs::path> files = Scenarios();
  for (const char* f : {"system.zdb", "resource.zdb", "DATA/data.zdb"}) files.push_back(fs::path(TestGameDir()) / f);
  for (auto& f : files) {
    std::string b = Read(f);
    ASSERT_FALSE(b.empty()) << f;
    EXPECT_NE(b.rfind("\xEF\xBB\xBF", 0), 0u) << f << ": byte-order mark";
    // Both states end with the line, so an open quote cannot hide text on the lines after it.
    bool quoted = false, comment = false;
    int line = 1;
    for (size_t i = 0; i < b.size(); ++i) {
      auto c = uint8_t(b[i]);
      if (c == '\n') ++line, quoted = comment = false;
      if (c == '\n' || c == '\r' || c == '\t' || (c >= 0x20 && c < 0x7F)) {
        // A quote inside a comment does not open a text, and a # inside quotes does not start a
        // comment.
        if (!comment && c == '"') quoted = !quoted;
        if (!quoted && c == '#') comment = true;
        continue;
      }
      // These are the lead and trail byte ranges of Shift-JIS. A lead byte at the very end of the
      // file gets t = 0, which is out of range and fails.
      bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
      auto t = i + 1 < b.size() ? uint8_t(b[i + 1]) : 0;
      ASSERT_TRUE(lead && t >= 0x40 && t <= 0xFC && t != 0x7F) << f << ":" << line << ": byte " << int(c);
      EXPECT_TRUE(quoted || comment) << f << ":" << line << ": double-byte text outside quotes";
      // Steps over the trail byte, which could otherwise pass for an ASCII character or a new lead
      // byte.
      ++i;
    }
  }
}

namespace {
// Where `from` stands in the text and how long it is there; a '*' in it
// stands for any number, so tuned rule constants need no edit here.
std::pair<size_t, size_t> Find(const std::string& text, const std::string& from) {
  size_t star = from.find('*');
  if (star == std::string::npos) return {text.find(from), from.size()};
  const std::string head = from.substr(0, star), tail = from.substr(star + 1);
  size_t at = text.find(head);
  if (at == std::string::npos) return {at, 0};
  // Skips the run of digits and minus signs the star stands for. In "NUMBER TieDownMin = 25;" the
  // head takes 20 characters, the number 2 and the tail 1, so the result is {at, 23}.
  size_t end = text.find_first_not_of("-0123456789", at + head.size());
  if (end == std::string::npos || text.compare(end, tail.size(), tail) != 0) return {std::string::npos, 0};
  return {at, end + tail.size() - at};
}

// One edit and the fault it must cause: the first match of from becomes to, and an empty to
// removes the key altogether.
struct Broken {
  const char* file;  // "data" or a scenario's file name
  const char* from;
  const char* to;
  const char* fault;  // part of the expected message after the file name
};
const Broken kBroken[] = {
    {"data", "NUMBER TieDownMin = *;", "NUMBER TieDownMin = 99;", "EXPRULE.TieDownMax: below TieDownMin"},
    {"data", "NUMBER RaceCapLow = *;", "NUMBER RaceCapLow = 150;", "EXPRULE.RaceCapLow: is 150"},
    {"data", "NUMBER ChrsMaxNumVar = *;", "NUMBER ChrsMaxNumVar = 0;", "EXPRULE.ChrsMaxNumVar: is 0"},
    {"data", "NUMBER Align = 80;", "NUMBER Align = 20;", "GOD.God01.Align: below 30"},
    {"data", "NUMBER Holy = 47;", "", "GOD.God02.Holy: missing"},
    {"data", "NUMBER Level = 0;", "NUMBER Level = 3;", "MONSTER.Monster00.Level: above the level of"},
    {"data", "NUMBER BirthAgeMin = 16;", "NUMBER BirthAgeMin = 30;", "RACE.Race01.BirthAgeMin: above BirthAgeMax"},
    {"data", "{17, 20, 22, 10, 0,}", "{99, 20, 22, 10, 0,}", "NATURE.Nature001.Effect: command 99 outside 0..63"},
    {"data", "{17, 20, 22, 10, 0,}", "{17, 20, 22, 10, 22,}", "NATURE.Nature001.Effect: script not ended"},
    {"data", "NUMBERARRAY Link[3] = {2, 3, 5,};", "NUMBERARRAY Link[2] = {2, 3,};", "link 5-1 not symmetric"},
    {"data", "NUMBER Ground = 1;", "NUMBER Ground = 9;", "AREA.Area01.Ground: not a ground in play"},
    {"sce_01.zdb", "NUMBER Phase = 0;", "NUMBER Phase = 1;", "SCEWORLD.Phase: is 1"},
    {"sce_01.zdb", "NUMBER Align = 90;", "NUMBER Align = 10;",
     "Area01.Align: the holy area of god 1 is not of its side"},
    {"sce_01.zdb", "NUMBER ReliPt = 500;", "NUMBER ReliPt = 50;",
     "SCE_GOD.God01.ReliPt: below the cost of a first hero"},
    {"sce_03.zdb", "NUMBER Align = -80;", "NUMBER Align = -70;", "Hero_20000.Align: differs from its god's Align"},
    {"sce_03.zdb", "NUMBER MonsterHP = 300;", "NUMBER MonsterHP = 301;", "MonsterHP: outside 1..MaxHP"},
    {"sce_03.zdb", "{20000, 20001, 20002,}", "{20000, 10001, 20002,}", "hero 10001 is no hero of the party's side"},
    {"sce_03.zdb", "NUMBER ID = 20002;", "NUMBER ID = 25000;", "Hero_20002.ID: outside both sides' hero IDs"},
};
}  // namespace

TEST_F(GameDataTest, BrokenCopiesFailNamingFileRecordAndConstraint) {
  for (const Broken& b : kBroken) {
    bool inData = std::string(b.file) == "data";
    std::string source = inData ? data : TestGameDir() + "/SCENARIO/" + b.file;
    std::string text = Read(source);
    auto [at, size] = Find(text, b.from);
    // A row whose text is gone from the shipped file must fail here, or the check would run on an
    // unbroken copy.
    ASSERT_NE(at, std::string::npos) << b.from;
    text.replace(at, size, b.to);
    std::string copy = engine.Dir().File(inData ? "data.zdb" : b.file);
    WriteHostFile(copy, text);
    // The other file is the shipped one, so the fault comes from the edit. Broken master data is
    // paired with sce_03.zdb.
    std::string faults = CheckGame(inData ? copy : data, inData ? TestGameDir() + "/SCENARIO/sce_03.zdb" : copy);
    // The report must name the copy itself. Both strings are only searched for, so an edit may
    // cause further faults without failing the test.
    std::string want = copy + ": ";
    EXPECT_NE(faults.find(want), std::string::npos) << b.to << "\n" << faults;
    EXPECT_NE(faults.find(b.fault), std::string::npos) << b.to << "\n" << faults;
  }
}
