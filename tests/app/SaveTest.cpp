// The autosave, games continued from it, and named copies of it.
#include <gtest/gtest.h>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVRandom.h"
#include "game/app/SaveFiles.h"
#include "game/rules/Rule.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "platform/common/Files.h"
#include "tests/app/AppTestGame.h"

namespace {

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override { ZEVRandom::Seed(11); }

  // Plays the local game on until the start of the given turn.
  static void PlayToTurn(GameSession& session, int32_t turn) {
    // Stops at the first start of a turn whose number is at least the one given, so a turn already
    // in planning is played out first. CommitPlan(1) ends the player's planning, and the game-over
    // check breaks a loop that could otherwise run forever.
    while (World().Turn->value < turn || World().Phase->value != PhaseStartTurn) {
      if (World().Phase->value == PhasePlanning) session.CommitPlan(1);
      ASSERT_TRUE(session.Update());
      ASSERT_NE(World().Phase->value, PhaseGameOver);
    }
  }

  AppTestGame game;
  RecordingView view;
};

TEST_F(SaveTest, ASavedGameLoadsAndSavesToTheSameBytesAndPlaysOnTheSame) {
  auto session = game.Start(GameSettings{}, view);
  PlayToTurn(*session, 4);
  const std::string saved = GameFile(GameSession::kContinueFile);
  ASSERT_FALSE(session->GetRule().heroes.empty());
  const uint32_t id = session->GetRule().heroes.back()->ID;
  ASSERT_GT(id, 9999u);
  EXPECT_NE(saved.find(StrFormat("STRUCT\tHero_%d", id)), std::string::npos)
      << "heroes are saved under their IDs in decimal";
  // The test keeps the generator's state itself and puts it back after the load, before the
  // session starts: the replay of turns 4 to 7 must draw the same numbers to end in the same
  // bytes.
  const uint32_t state = ZEVRandom::GetState();
  PlayToTurn(*session, 7);
  const std::string inPlace = GameFile(GameSession::kContinueFile);
  session.reset();

  // Copied away, as a named save is, then loaded as set-up loads one.
  ASSERT_EQ(CopyContinueToSave("turn4"), 1);
  // With the autosave gone, the file compared below can only be one that the continued session
  // wrote.
  plat::RemoveFile(GameSession::kContinueFile);
  game.Load("SAVE\\save_turn4.zdb");
  ZEVRandom::SetState(state);
  session = game.Start(GameSettings{}, view);
  EXPECT_EQ(GameFile(GameSession::kContinueFile), GameFile("SAVE\\save_turn4.zdb"))
      << "a continued game saves at once, and to the bytes it was loaded from";
  PlayToTurn(*session, 7);
  EXPECT_EQ(GameFile(GameSession::kContinueFile), inPlace);
}

TEST_F(SaveTest, ANamedSaveBeforeTheFirstTurnEndsCopiesThisGame) {
  auto session = game.Start(GameSettings{}, view);
  PlayToTurn(*session, 2);
  ASSERT_EQ(CopyContinueToSave("mine"), 1);
  session.reset();

  // An earlier game of another scenario left its autosave behind.
  game.Load("SCENARIO\\sce_02.zdb");
  session = game.Start(GameSettings{}, view);
  PlayToTurn(*session, 3);
  session.reset();

  game.Load("SAVE\\save_mine.zdb");
  session = game.Start(GameSettings{}, view);
  // No turn has been played since the load, and the last autosave before it belonged to the sce_02
  // game. The copy matches save_mine only because starting a continued game saves at once.
  ASSERT_EQ(CopyContinueToSave("again"), 1);
  EXPECT_EQ(GameFile("SAVE\\save_again.zdb"), GameFile("SAVE\\save_mine.zdb"));
}

TEST_F(SaveTest, NamedSavesCopyTheAutosaveUnderCheckedNames) {
  EXPECT_EQ(CopyContinueToSave("first"), 0) << "no autosave yet";
  EXPECT_FALSE(plat::FileExists("SAVE\\save_first.zdb"));

  auto session = game.Start(GameSettings{}, view);
  ASSERT_TRUE(session->Update());
  const std::string autosave = GameFile(GameSession::kContinueFile);
  ASSERT_FALSE(autosave.empty());

  // In Shift-JIS the backslash code can be the second byte of a character, so the name check has
  // to read byte pairs; the same byte standing alone, as in a\b, is refused.
  const std::string table = "表";  // its second byte is 0x5C
  ASSERT_EQ(table.size(), 2u);
  ASSERT_EQ(table[1], '\\');
  for (const std::string& name : {std::string("first"), std::string("a-b_9"), table, std::string(64, 'x')}) {
    EXPECT_TRUE(IsSaveNameValid(name)) << name;
    EXPECT_EQ(CopyContinueToSave(name), 1) << name;
    EXPECT_EQ(GameFile("SAVE\\save_" + name + ".zdb"), autosave) << name;
  }
  // Refused are the empty name, path characters, dots, control codes, 65 bytes where 64 still
  // pass, and 0x82, a Shift-JIS lead byte with no second byte.
  for (const std::string& name : {std::string(), std::string("a/b"), std::string("a\\b"), std::string(".."),
                                  std::string("a.b"), std::string("tab\there"), std::string("line\n"),
                                  std::string("del\x7F"), std::string(65, 'x'), std::string("\x82")}) {
    EXPECT_FALSE(IsSaveNameValid(name)) << name;
    EXPECT_EQ(CopyContinueToSave(name), 0) << name;
  }
  EXPECT_EQ(plat::FindFiles("SAVE\\*").size(), 5u) << "the autosave and the four good copies only";

  // Saving under a name again replaces that save.
  while (World().Turn->value < 2) {
    // Turn 2 brings an autosave with other bytes than the first copy, so a replaced save can be
    // told from an old one left in place.
    if (World().Phase->value == PhasePlanning) session->CommitPlan(1);
    ASSERT_TRUE(session->Update());
  }
  ASSERT_EQ(CopyContinueToSave("first"), 1);
  EXPECT_EQ(GameFile("SAVE\\save_first.zdb"), GameFile(GameSession::kContinueFile));
  EXPECT_NE(GameFile("SAVE\\save_first.zdb"), autosave);
}

}  // namespace
