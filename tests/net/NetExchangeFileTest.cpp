/*
 * Takes a plan's text through a game message into the received file and on into the database, the
 * way a receiving machine does. A good plan must arrive byte for byte and become a tree; a bad one
 * must be refused with the line of the error and leave no tree behind.
 */
#include <gtest/gtest.h>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "game/app/NetExchangeFile.h"
#include "game/app/NetMessage.h"
#include "platform/common/Files.h"
#include "tests/support/RaisedCode.h"
#include "tests/support/ScopedDbTrees.h"
#include "tests/support/ScopedEngine.h"

namespace {

class NetExchangeFileTest : public ::testing::Test {
 protected:
  NetExchangeFileTest() {
    // Made one level at a time, inside the folder of the engine member, which is constructed
    // before this body runs.
    plat::MakeDir("DATA");
    plat::MakeDir("DATA\\tmp");
  }
  // What a receiving machine does with a plan message's payload.
  bool Receive(const std::string& planText, ZEVDBParseError* error) {
    auto message = NetMessage::Game(kGamePlan, 2, 0, planText.data(), planText.size());
    GameMessage plan;
    EXPECT_EQ(NetMessage::ReadGame(message.data(), message.size(), GameReceiver{1, 2, false}, &plan),
              NetMsgError::None);
    NetExchangeFile::StoreBytes(NetExchangeFile::kReceivedPlan, plan.payload);
    // "send" names the tree that the file may fill; text that opens another is refused.
    return NetExchangeFile::Load(NetExchangeFile::kReceivedPlan, "", "send", error);
  }
  ScopedEngine engine;
  // Declared after engine, so it is destroyed while the engine still exists.
  ScopedDbTrees trees;
};

}  // namespace

TEST_F(NetExchangeFileTest, APlanTravelsAndLoadsAsItsTree) {
  const std::string text = "STRUCT send = {\n NUMBER GodPoint = 120;\n};\n";
  WriteHostFile(engine.Dir().File("DATA/tmp/send.zdb"), text);
  std::vector<uint8_t> bytes = NetExchangeFile::ReadBytes(NetExchangeFile::kSendPlan);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
  ZEVDBParseError error;
  ASSERT_TRUE(Receive(text, &error)) << error.message;
  EXPECT_EQ(ReadHostFile(engine.Dir().File("DATA/tmp/recv.zdb")), text);
  EXPECT_EQ(ZEVDBMng::GetInstance().FindRecordAs<ZEVDBRecordNumber>("send.GodPoint")->value, 120);
}

TEST_F(NetExchangeFileTest, APlanThatReachesBeyondItsTreeIsRefused) {
  struct Case {
    const char* what;
    std::string text;
    int32_t line;
  };
  const Case cases[] = {
      {"include of a local file", "STRUCT send = {\n INCLUDE I = \"/etc/passwd\";\n};\n", 2},
      {"another tree", "STRUCT SCENARIO = { NUMBER Turn = 1; };\n", 1},
      {"a second tree after the plan", "STRUCT send = { };\nSTRUCT userdb = { };\n", 2},
      {"cut short", "STRUCT send = {\n NUMBER a = 1;\n", 2},
  };
  for (const Case& c : cases) {
    ZEVDBParseError error;
    EXPECT_FALSE(Receive(c.text, &error)) << c.what;
    EXPECT_EQ(error.line, c.line) << c.what;
    // This holds for the third case too, where a complete send precedes the offending tree.
    EXPECT_EQ(ZEVDBMng::GetInstance().FindRecord("send", 0, false), nullptr) << c.what;
    EXPECT_EQ(ZEVDBMng::GetInstance().FindRecord("SCENARIO", 0, false), nullptr) << c.what;
  }
}

TEST_F(NetExchangeFileTest, StoringReplacesAndFailuresRaiseMinus4) {
  EXPECT_EQ(RaisedCode([] { NetExchangeFile::ReadBytes("DATA\\tmp\\none.zdb"); }), kExcFileFailed);
  EXPECT_EQ(RaisedCode([] { NetExchangeFile::StoreBytes("NOFOLDER\\recv.zdb", {1, 2}); }), kExcFileFailed);
  // A new plan replaces the last one whole.
  NetExchangeFile::StoreBytes(NetExchangeFile::kReceivedPlan, {'o', 'l', 'd', 'e', 'r'});
  // Shorter than the text before it: written over that without truncation, the file would read
  // "newer".
  NetExchangeFile::StoreBytes(NetExchangeFile::kReceivedPlan, {'n', 'e', 'w'});
  EXPECT_EQ(ReadHostFile(engine.Dir().File("DATA/tmp/recv.zdb")), "new");
}
