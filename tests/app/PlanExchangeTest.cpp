// The plan exchange of a network game seen from one machine: what its own
// plan message holds, when a plan from the peer is taken, the reseed at
// resolution, and plans from the peer that must not be used.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVRandom.h"
#include "engine/db/ZEVDBMng.h"
#include "game/app/NetExchangeFile.h"
#include "game/app/NetMessage.h"
#include "game/autoplay/RuleHash.h"
#include "game/rules/RecordBind.h"
#include "game/rules/Rule.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "platform/common/Files.h"
#include "tests/app/AppTestGame.h"
#include "tests/support/RuleWorld.h"
#include "tests/support/TestLink.h"

namespace {

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

GameSettings Network(PlayMode mode) {
  GameSettings settings;
  settings.playMode = mode;
  settings.localSide = mode == PlayHost ? 1 : 2;
  return settings;
}

// A sent message as the peer reads it.
GameMessage Decode(const std::vector<uint8_t>& bytes, uint32_t senderGod, bool peerJoined) {
  GameMessage message;
  // The two gods are 1 and 2, so 3 - senderGod is the other one: a message from god 1 is read as
  // god 2 would, and the reverse.
  GameReceiver receiver{3 - senderGod, senderGod, peerJoined};
  EXPECT_EQ(NetMessage::ReadGame(bytes.data(), bytes.size(), receiver, &message), NetMsgError::None);
  return message;
}

std::vector<uint8_t> PlanMessage(const std::string& text, uint32_t seed) {
  return NetMessage::Game(kGamePlan, 1, seed, text.data(), text.size());
}

class PlanExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override { ZEVRandom::Seed(5); }

  // God 1's plan as the host would send it, after an edit of its tree.
  std::string HostPlan(Rule& rule, const std::function<void()>& edit = {}) {
    // WritePlan builds the plan as the tree "send" in the process-wide data base, where edit can
    // alter it before it becomes text. The tree is deleted after the dump, since the tests check
    // later that no "send" tree is left and a leftover would fail them.
    ZEVDBMng& db = ZEVDBMng::GetInstance();
    rule.WritePlan(1);
    if (edit) edit();
    std::string text = db.DumpTextString("send");
    db.DeleteRecord("send", true);
    return text;
  }

  AppTestGame game;
  RecordingView view;
  TestLink link;
};

TEST_F(PlanExchangeTest, TheHostsPlanCarriesItsTurnSeed) {
  auto session = game.Start(Network(PlayHost), view, &link);
  ASSERT_TRUE(RunToPhase(*session, PhasePlanning));
  session->CommitPlan(1);
  session->CommitPlan(1);
  ASSERT_EQ(link.sent.size(), 1u) << "one plan, however often the turn is ended";
  const GameMessage plan = Decode(link.sent[0], 1, true);
  EXPECT_EQ(plan.type, kGamePlan);
  EXPECT_EQ(plan.senderGod, 1u);
  // The seed lies in 1 to 100000, so it cannot be mistaken for the 0 that a joiner's plan carries
  // for no seed.
  EXPECT_GE(plan.seed, 1u);
  EXPECT_LE(plan.seed, 100000u);
  EXPECT_EQ(session->NextSeed(), plan.seed);
  const std::string text(plan.payload.begin(), plan.payload.end());
  EXPECT_EQ(text, GameFile(NetExchangeFile::kSendPlan));
  // No heroes or parties yet: the god and the two arrays only.
  for (const char* part : {"STRUCT\tSEND_GOD", "STRUCT\tGod_00", "SEND_FACILITY_PRI", "SEND_MIRACLE"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  for (const char* part : {"SEND_HERO", "SEND_PARTY"}) EXPECT_EQ(text.find(part), std::string::npos) << part;
  EXPECT_EQ(ZEVDBMng::GetInstance().FindRecord("send", ZEV_DBREC_ANY, false), nullptr);
  EXPECT_EQ(World().Phase->value, PhasePlanning) << "the peer's plan is still missing";

  // The joiner's plan carries no seed and leaves the host's.
  Rule& rule = session->GetRule();
  // With no second machine here, god 2's plan is written from the host's own Rule and queued as if
  // it had been sent.
  rule.WritePlan(2);
  const std::string joinerPlan = ZEVDBMng::GetInstance().DumpTextString("send");
  ZEVDBMng::GetInstance().DeleteRecord("send", true);
  link.incoming.push_back(NetMessage::Game(kGamePlan, 2, 0, joinerPlan.data(), joinerPlan.size()));
  ASSERT_TRUE(session->Update());
  ASSERT_EQ(World().Phase->value, PhaseResolution);
  EXPECT_EQ(ZEVRandom::GetState(), plan.seed);
}

TEST_F(PlanExchangeTest, APlanIsTakenOnlyWhileItsGodPlansThisTurn) {
  auto session = game.Start(Network(PlayJoin), view, &link);
  Rule& rule = session->GetRule();
  link.incoming.push_back(PlanMessage(HostPlan(rule), 777));
  link.incoming.push_back(NetMessage::GameChat(1, "100%s %d"));

  // Before planning the plan and the line behind it wait, seed and all.
  ASSERT_TRUE(session->Update());
  // After the second update the phase is planning, yet the queue has not been read: no file, seed,
  // notice or PlanDone has come of it. The third update takes both messages in their order.
  ASSERT_TRUE(session->Update());
  ASSERT_EQ(World().Phase->value, PhasePlanning);
  EXPECT_FALSE(plat::FileExists(NetExchangeFile::kReceivedPlan));
  EXPECT_EQ(session->NextSeed(), 0u);
  EXPECT_TRUE(view.notices.empty());
  EXPECT_EQ(rule.GetGod(1).PlanDone, 0);

  ASSERT_TRUE(session->Update());
  EXPECT_TRUE(plat::FileExists(NetExchangeFile::kReceivedPlan));
  EXPECT_EQ(session->NextSeed(), 777u);
  EXPECT_EQ(rule.GetGod(1).PlanDone, 1);
  const std::string host = *rule.GetGod(1).Name;
  EXPECT_EQ(view.notices, (std::vector<std::string>{StrFormat(AppTestGame::Text(183).c_str(), host),
                                                    StrFormat(AppTestGame::Text(182).c_str(), host, "100%s %d")}));
  EXPECT_NE(view.notices[1].find("100%s %d"), std::string::npos) << "a chat line is never a format";

  session->CommitPlan(2);
  ASSERT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(Decode(link.sent[0], 2, false).seed, 0u) << "the joiner's plan carries no seed";
  ASSERT_TRUE(session->Update());
  ASSERT_EQ(World().Phase->value, PhaseResolution);
  // The host's seed is used up here: the generator holds 777 and NextSeed falls back to 0, so no
  // later turn can reuse it.
  EXPECT_EQ(ZEVRandom::GetState(), 777u);
  EXPECT_EQ(session->NextSeed(), 0u);

  link.players = 1;
  EXPECT_FALSE(session->Update()) << "the peer left";
}

// Each case brings a joiner to planning, gives it one bad plan from god 1 and commits its own. The
// bad plan is received like a good one and refused only when resolution loads it, so the rules'
// data must then hash the same as before.
TEST_F(PlanExchangeTest, APlanThatCannotBeUsedEndsTheGameAndChangesNothing) {
  using Edit = std::function<std::string(Rule&)>;
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  auto tree = [this](std::function<void(Rule&)> edit) -> Edit {
    return [this, edit](Rule& rule) { return HostPlan(rule, [&] { edit(rule); }); };
  };
  // Adds a hero to the plan; index 0 gives send.SEND_HERO.Hero_00. The IDs in the reasons show
  // bases of 10000 for god 1 and 20000 for god 2. God 1's heroes have a positive Align, so -80
  // belongs to the receiver.
  auto hero = [&](int32_t i, uint32_t id, int32_t align) {
    HeroBind::Save(StrFormat("send.SEND_HERO.Hero_%02d", i), RuleWorld::Hero(id, align));
  };
  // The first four cases damage the text, the others the tree before it is dumped. In the include
  // case substr(16) drops the opening line, which is STRUCT, a tab, "send = {" and a line end (6 +
  // 1 + 8 + 1), because the case writes that line itself with the INCLUDE behind it.
  const struct Case {
    const char* name;
    Edit plan;
    const char* reason;  // as the end notice names it
  } cases[] = {
      {"include",
       [this](Rule& r) { return "STRUCT\tsend = {\n\tINCLUDE I = \"/dev/zero\";\n" + HostPlan(r).substr(16); },
       "外部ファイルでは使用できない命令(word=INCLUDE)"},
      {"define", [this](Rule& r) { return "DEFINE D = 1;\n" + HostPlan(r); },
       "外部ファイルでは使用できない命令(word=DEFINE)"},
      {"record outside", [this](Rule& r) { return HostPlan(r) + "STRUCT\tother = {\n\tNUMBER\ta = 1;\n};\n"; },
       "外部ファイルの構造が不正(word=STRUCT)"},
      {"truncated",
       [this](Rule& r) {
         const std::string text = HostPlan(r);
         return text.substr(0, text.size() / 2);
       },
       "不正なEOFを検出"},
      {"no god", tree([&](Rule&) { db.DeleteRecord("send.SEND_GOD.God_00", true); }),
       "指定したデータレコード名が未登録(rname=send.SEND_GOD.God_00.ReliPt)"},
      {"short array", tree([&](Rule&) {
         db.DeleteRecord("send.SEND_MIRACLE", true);
         db.NewRecord<ZEVDBRecordNumberArray>("send.SEND_MIRACLE", 0u, std::vector<int32_t>(5, 0));
       }),
       "配列の要素数が不正(rname=send.SEND_MIRACLE, size=5, need=1536)"},
      {"foreign ID", tree([&](Rule& r) { hero(0, r.GetGod(2).heroIdBase + 1, 80); }),
       "不正なデータ値(rname=send.SEND_HERO.Hero_00.ID, value=20001)"},
      {"receiver's side", tree([&](Rule& r) { hero(0, r.GetGod(1).heroIdBase, -80); }),
       "不正なデータ値(rname=send.SEND_HERO.Hero_00.Align, value=-80)"},
      {"align out of range", tree([&](Rule& r) { hero(0, r.GetGod(1).heroIdBase, 900); }),
       "不正なデータ値(rname=send.SEND_HERO.Hero_00.Align, value=900)"},
      {"count below 0", tree([&](Rule& r) {
         // The hero goes in first so that the party's member exists and the negative count is the
         // only thing wrong with the plan.
         hero(0, r.GetGod(1).heroIdBase, 80);
         PartyData party = RuleWorld::Party(r.GetGod(1).partyIdBase, 80, 0, {r.GetGod(1).heroIdBase});
         party.BtlCount = -5;
         PartyBind::Save("send.SEND_PARTY.Party_00", party);
       }),
       "不正なデータ値(rname=send.SEND_PARTY.Party_00.BtlCount, value=-5)"},
      {"member not in plan", tree([&](Rule& r) {
         hero(0, r.GetGod(1).heroIdBase, 80);
         PartyBind::Save("send.SEND_PARTY.Party_00",
                         RuleWorld::Party(r.GetGod(1).partyIdBase, 80, 0, {r.GetGod(1).heroIdBase + 7}));
       }),
       "パーティメンバーが存在しない(rname=send.SEND_PARTY.Party_00.Member, value=10007)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh scenario, because the one before ended its game and had its phase
    // set by hand. That session was destroyed at the end of the loop body, before this reload.
    game.Load(AppTestGame::kScenario);
    link = TestLink();
    view.notices.clear();
    auto session = game.Start(Network(PlayJoin), view, &link);
    Rule& rule = session->GetRule();
    ASSERT_TRUE(RunToPhase(*session, PhasePlanning));
    link.incoming.push_back(PlanMessage(c.plan(rule), 9));
    // This update only receives the plan and still returns true; its content is judged once the
    // local commit has completed both plans.
    ASSERT_TRUE(session->Update());
    session->CommitPlan(2);
    // Taken after the local commit and before the peer's plan is loaded, so a later difference can
    // only come from the refused plan.
    const uint64_t before = RuleHash::Of(rule);
    EXPECT_FALSE(session->Update());
    EXPECT_FALSE(session->Update()) << "the game stays ended";
    EXPECT_EQ(view.notices.size(), 2u) << "the plan's arrival, then why the game ends";
    // Text 392 with the reason the plan was refused.
    const std::string& notice = view.notices.back();
    // Formatting the text with an empty reason yields the fixed words in front of it. rfind at
    // position 0 then tests that the notice starts with them, and the reason is searched for only
    // behind them.
    const std::string head = StrFormat(AppTestGame::Text(392).c_str(), "");
    EXPECT_EQ(notice.rfind(head, 0), 0u) << notice;
    EXPECT_NE(notice.find(c.reason, head.size()), std::string::npos) << notice;
    World().Phase->value = PhasePlanning;  // the step into resolution is all that moved
    EXPECT_EQ(RuleHash::Of(rule), before);
    EXPECT_EQ(db.FindRecord("send", ZEV_DBREC_ANY, false), nullptr);
  }
}

}  // namespace

namespace {

// A network game cannot wait for a save: one that fails ends the game with
// its reason, and the autosave of the turn before stays whole.
TEST_F(PlanExchangeTest, AFailedAutosaveEndsTheGameAndKeepsTheLastOne) {
  auto session = game.Start(Network(PlayJoin), view, &link);
  Rule& rule = session->GetRule();
  ASSERT_TRUE(RunToPhase(*session, PhasePlanning));
  const std::string last = GameFile(GameSession::kContinueFile);
  ASSERT_FALSE(last.empty());
  // A directory cannot be opened for writing, whatever rights the test runs with, so the next save
  // is sure to fail.
  ASSERT_EQ(plat::MakeDir("SAVE\\continue.zdb.tmp"), 0);  // where the next one would be written
  link.incoming.push_back(PlanMessage(HostPlan(rule), 5));
  ASSERT_TRUE(session->Update());
  session->CommitPlan(2);
  ASSERT_TRUE(session->Update());
  ASSERT_EQ(World().Phase->value, PhaseResolution);
  view.notices.clear();
  // The save is due at the start of the next turn; its failure ends the game there, so planning is
  // not reached again.
  EXPECT_FALSE(RunToPhase(*session, PhasePlanning));
  EXPECT_EQ(World().Phase->value, PhaseStartTurn);
  EXPECT_EQ(view.notices, std::vector<std::string>{StrFormat(AppTestGame::Text(391).c_str(),
                                                             "ファイルオープンエラー(fname=SAVE\\continue.zdb.tmp)")});
  EXPECT_EQ(GameFile(GameSession::kContinueFile), last);
  EXPECT_FALSE(session->Update()) << "the game stays ended";
}

}  // namespace
