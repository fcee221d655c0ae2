// The set-up screen's lists of scenarios and saved games: read through the
// restricted parse, sorted by file name, unreadable files left out (and
// nothing of them left in the data base), whatever the folder holds; and
// which buttons the set-up state lets the player press.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/db/ZEVDBMng.h"
#include "game/app/SaveFiles.h"
#include "game/app/SetupScene.h"
#include "tests/app/AppTestGame.h"

namespace {

namespace fs = std::filesystem;

// Gives the header fields that the list shows. The comment holds \n and \t as two-character
// escapes, which the parser has to turn into a line break and a tab for the check of comment below
// to pass.
std::string Header(const std::string& name, const std::string& extra = "") {
  return "STRUCT SCENARIO = {\n STRUCT SCEWORLD = {\n  NUMBER Type = 0;\n  NUMBER Version = 123;\n  STRING Name = \"" +
         name +
         "\";\n  STRING Comment = \"line\\nnext\\tcolumn\";\n  NUMBER Power = 0;\n  NUMBER Turn = 3;\n  NUMBER Phase = "
         "1;\n  NUMBER MaxTurn = 40;\n" +
         extra + " };\n};\n";
}

bool TreeLeft(const char* name) { return ZEVDBMng::GetInstance().FindRecord(name, ZEV_DBREC_ANY, false) != nullptr; }

}  // namespace

TEST(SetupFiles, UnreadableFilesAreLeftOutAndTheRestSortedByName) {
  AppTestGame game;
  fs::create_directory("LIST");
  // sce_b is written before sce_a, so the order found does not just follow creation. sce_c and
  // sce_g have a good header followed by a syntax error or a second top-level tree; a reader that
  // stopped after the header would list them.
  const struct {
    const char* file;
    std::string text;
  } files[] = {
      {"sce_b.zdb", Header("second")},
      {"sce_a.zdb", Header("first")},
      {"sce_c.zdb", Header("broken") + "STRUCT = ;"},
      {"sce_d.zdb", "INCLUDE x = \"/dev/zero\";\n" + Header("include")},
      {"sce_e.zdb", "STRUCT SCENARIO = { STRUCT SCEWORLD = { NUMBER Version = 1; }; };\n"},
      {"sce_f.zdb", "DEFINE TWICE = 1;\n" + Header("define")},
      {"sce_g.zdb", Header("other") + "STRUCT userdb = { NUMBER X = 1; };\n"},
      {"other.zdb", Header("not matched")},
  };
  for (const auto& f : files) WriteHostFile(std::string("LIST/") + f.file, f.text);
  // A folder whose name fits the pattern must be neither listed nor reported as skipped.
  fs::create_directory("LIST/sce_dir.zdb");
  // Twice: a file that failed leaves nothing that would break the next visit.
  for (int visit = 0; visit < 2; ++visit) {
    std::vector<std::string> skipped;
    const auto entries = SetupScene::ScanFiles("LIST", "sce_*.zdb", &skipped);
    // Of the nine names in LIST two are listed and five skipped; other.zdb, which misses the
    // pattern, and the folder sce_dir.zdb appear in neither result.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->name, "first");
    EXPECT_EQ(entries[0]->path, "LIST\\sce_a.zdb");
    EXPECT_EQ(entries[1]->name, "second");
    EXPECT_EQ(entries[0]->comment, "line\nnext\tcolumn");
    EXPECT_EQ(entries[0]->version, 123);
    EXPECT_EQ(entries[0]->turn, 3);
    EXPECT_EQ(entries[0]->maxTurn, 40);
    EXPECT_GT(entries[0]->time.year, 2000);
    const std::vector<std::string> expected = {"LIST\\sce_c.zdb", "LIST\\sce_d.zdb", "LIST\\sce_e.zdb",
                                               "LIST\\sce_f.zdb", "LIST\\sce_g.zdb"};
    EXPECT_EQ(skipped, expected);
    EXPECT_FALSE(TreeLeft("tmpdb"));
    // sce_g tries to add X under userdb, a tree other than its own; finding it would mean that a
    // refused file had changed data outside.
    EXPECT_FALSE(TreeLeft("userdb.X"));
  }
}

TEST(SetupFiles, TheGamesOwnSavesAndScenariosAreListed) {
  AppTestGame game;
  GameView view;
  GameSettings settings;
  auto session = game.Start(settings, view);
  ASSERT_TRUE(RunToPhase(*session, PhasePlanning));
  session->CommitPlan(1);
  ASSERT_TRUE(RunToPhase(*session, PhaseStartTurn));
  ASSERT_EQ(CopyContinueToSave("second"), 1);
  std::vector<std::string> skipped;
  // The autosave lies in the same folder but does not match save_*.zdb, so the named copy is the
  // one entry.
  const auto saves = SetupScene::ScanFiles("SAVE", "save_*.zdb", &skipped);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]->turn, 2);
  const auto scenarios = SetupScene::ScanFiles("SCENARIO", "sce_*.zdb", &skipped);
  EXPECT_EQ(scenarios.size(), 3u);
  EXPECT_TRUE(skipped.empty());
}

TEST(SetupButtons, StartConnectAndCancelFollowTheModeTheChoiceAndTheState) {
  using S = SetupScene;
  // Start needs a chosen entry and a side other than 0 in each mode. The host also needs
  // kConnected and kPeerReady together, while a joiner needs kConnected with kPeerReady still
  // clear. Connect is for a joiner with an address who is neither connected nor connecting, and
  // cancel for one whose kConnectPressed is set.
  const struct {
    PlayMode mode;
    bool entry;
    int32_t side;
    uint32_t state;
    bool address;
    bool start, connect, cancel;
  } cases[] = {
      {PlayLocal, false, 0, 0, true, false, false, false},
      {PlayLocal, true, 0, 0, true, false, false, false},
      {PlayLocal, false, 1, 0, true, false, false, false},
      {PlayLocal, true, 2, 0, true, true, false, false},
      {PlayHost, true, 1, S::kConnected, true, false, false, false},
      {PlayHost, true, 1, S::kConnected | S::kPeerReady, true, true, false, false},
      {PlayHost, false, 1, S::kConnected | S::kPeerReady, true, false, false, false},
      {PlayHost, true, 0, S::kConnected | S::kPeerReady, true, false, false, false},
      {PlayJoin, false, 0, 0, true, false, true, false},
      {PlayJoin, false, 0, 0, false, false, false, false},
      {PlayJoin, false, 0, S::kConnectPressed, true, false, false, true},
      {PlayJoin, true, 2, S::kConnected, true, true, false, false},
      {PlayJoin, true, 0, S::kConnected, true, false, false, false},
      {PlayJoin, true, 2, S::kConnected | S::kPeerReady, true, false, false, false},
      {PlayJoin, true, 2, 0, true, false, true, false},
  };
  for (const auto& c : cases) {
    // The last row shows that an entry and a side are not enough for a joiner: with state 0, start
    // stays off and connect is the only button on.
    const S::Buttons b = S::EnabledButtons(c.mode, c.entry, c.side, c.state, c.address);
    const std::string where = "mode " + std::to_string(c.mode) + " entry " + std::to_string(c.entry) + " side " +
                              std::to_string(c.side) + " state " + std::to_string(c.state);
    EXPECT_EQ(b.start, c.start) << where;
    EXPECT_EQ(b.connect, c.connect) << where;
    EXPECT_EQ(b.cancel, c.cancel) << where;
  }
}
