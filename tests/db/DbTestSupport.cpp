/*
 * Gives the tests a manager over the engine's temporary folder and turns file text and raised
 * exceptions into strings to compare, so SetUp must have set dir and mng before the other fixture
 * methods run.
 */
#include "tests/db/DbTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tools/support/DbTreeCompare.h"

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
  // Shared by the tests of one process, so successive calls write snippet1.zdb, snippet2.zdb and
  // so on.
  static int count = 0;
  const std::string path = WriteFile("snippet" + std::to_string(++count) + ".zdb", text);
  const std::string message = RaisedMessage([&] { mng->ParseFile(path, prefix); });
  // Success becomes "" so that a test compares it like a message.
  return message == "(none)" ? "" : message;
}

std::string MessageOf(const ZEVException& e) { return std::string(e.message); }

void ExpectSameTree(ZEVDBMng& a, ZEVDBMng& b, const std::string& name) { EXPECT_EQ(TreeDifference(a, b, name), ""); }
