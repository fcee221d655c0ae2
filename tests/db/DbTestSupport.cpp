#include "tests/db/DbTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"

void DbTest::SetUp() {
  dir = engine.Dir().Path();
  mng = std::make_unique<ZEVDBMng>(0);
}

std::string DbTest::WriteFile(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = dir / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

std::string DbTest::ReadFile(const std::string& name) const {
  std::ifstream in(dir / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string DbTest::Parse(const std::string& text, const std::string& prefix) {
  static int count = 0;
  const std::string path = WriteFile("snippet" + std::to_string(++count) + ".zdb", text);
  const std::string message = RaisedMessage([&] { mng->ParseFile(path, prefix); });
  return message == "(none)" ? "" : message;
}

std::string MessageOf(const ZEVException& e) { return std::string(e.message); }

// Names, kinds, values and child order of two trees are equal.
void ExpectSameTree(ZEVDBMng& a, ZEVDBMng& b, const std::string& name) {
  ZEVDBRecord* ra = a.FindRecord(name, 0, true);
  ZEVDBRecord* rb = b.FindRecord(name, 0, false);
  ASSERT_NE(rb, nullptr) << name;
  ASSERT_EQ(ra->kind, rb->kind) << name;
  switch (ra->kind) {
    case 1: EXPECT_EQ(static_cast<ZEVDBRecordNumber*>(ra)->value, static_cast<ZEVDBRecordNumber*>(rb)->value) << name; break;
    case 2: EXPECT_EQ(static_cast<std::string&>(*static_cast<ZEVDBRecordString*>(ra)),
                      static_cast<std::string&>(*static_cast<ZEVDBRecordString*>(rb))) << name; break;
    case 3: EXPECT_EQ(static_cast<std::vector<int32_t>&>(*static_cast<ZEVDBRecordNumberArray*>(ra)),
                      static_cast<std::vector<int32_t>&>(*static_cast<ZEVDBRecordNumberArray*>(rb))) << name; break;
    case 4: EXPECT_EQ(static_cast<std::vector<std::string>&>(*static_cast<ZEVDBRecordStringArray*>(ra)),
                      static_cast<std::vector<std::string>&>(*static_cast<ZEVDBRecordStringArray*>(rb))) << name; break;
    default: {
      auto* da = static_cast<ZEVDBRecordDirectory*>(ra);
      auto* db = static_cast<ZEVDBRecordDirectory*>(rb);
      ASSERT_EQ(da->size(), db->size()) << name;
      for (size_t i = 0; i < da->size(); ++i) {
        const std::string child = a.GetRecord((*da)[i], 0, true)->name;
        EXPECT_EQ(b.GetRecord((*db)[i], 0, true)->name, child);
        ExpectSameTree(a, b, child);
      }
    }
  }
}

