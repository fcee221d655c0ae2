/*
 * Gives each test its own engine and headless screen, with a game already waiting in the planning
 * phase. SetUp copies the data before building the screen that reads it, then StartGame runs the
 * session forward; a test may call StartGame again for another game. The helpers work on that one
 * screen, so they follow whichever game is current.
 */
#include "tests/windows/WindowFixture.h"

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVRandom.h"
#include "engine/db/ZEVDBMng.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhase.h"
#include "platform/common/Keyboard.h"
#include "tests/support/TestGameDir.h"

void PlanningWindowTest::SetUp() {
  engine_ = std::make_unique<ScopedEngine>();
  MoveEngineRootHere();
  try {
    HeadlessScreen::CopyGameData(TestGameDir());
    world_ = std::make_unique<HeadlessScreen>();
  } catch (const ZEVException& e) {
    // FAIL also returns from SetUp, so StartGame is never reached without a screen.
    FAIL() << "game folder: " << e.code << " " << e.message;
  }
  StartGame();
}

void PlanningWindowTest::TearDown() {
  // The screen goes first because it runs on the engine.
  world_.reset();
  engine_.reset();
}

void PlanningWindowTest::StartGame(int32_t localSide, const std::string& scenario, PlayMode mode, GameLink* link) {
  GameSettings settings;
  settings.localSide = localSide;
  settings.playMode = mode;
  // The start of the first turn draws (monsters arise): from a fixed seed,
  // every run sees the same world.
  ZEVRandom::Seed(kStartSeed);
  world_->StartGame(settings, link, scenario);
  ASSERT_TRUE(world_->RunToPhase(PhasePlanning));
  Frame();
  // Drops the sounds of the start, so a test's first TakeSounds holds only its own.
  TakeSounds();
}

ZEVUI* PlanningWindowTest::Open(BaseWnd& window) {
  Screen().OpenWindow(window);
  return window.FindOpenUI();
}

ZEVUI* PlanningWindowTest::In(const BaseWnd& window, uint32_t id) { return FindWidget(window.FindOpenUI(), id); }

ZEVUI* PlanningWindowTest::In(const BaseWnd& window, uint32_t id, uint32_t data) {
  return FindWidget(window.FindOpenUI(), id, data);
}

BaseWnd* PlanningWindowTest::Top() const {
  return Screen().WindowStack.empty() ? nullptr : Screen().WindowStack.back();
}

void PlanningWindowTest::ClickHolding(const ZEVUI* widget, bool ctrl, bool alt, bool shift) {
  plat::SetHeadlessModifiers({ctrl, alt, shift});
  Click(widget);
  // Runs even when the click fails, since the assertion returns from Click alone, so no modifier
  // stays held for later clicks.
  plat::SetHeadlessModifiers({});
}

std::vector<uint32_t> PlanningWindowTest::TakeSounds() {
  std::vector<uint32_t> sounds;
  sounds.swap(world_->view.sounds);
  return sounds;
}

std::vector<uint32_t> PlanningWindowTest::OwnHeroes() const {
  std::vector<uint32_t> ids;
  GetRule().ListHeroesOfSide(ids, GetAlignSide(GetRule().GetGod(LocalGod()).Align->value), false);
  return ids;
}

std::string PlanningWindowTest::PlanDump() const {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // The tree is cleared before and after, so a dump holds one plan and two dumps can be compared
  // as text.
  db.DeleteTreeIfThere("send");
  GetRule().WritePlan(LocalGod());
  std::string dump = db.DumpTextString("send");
  db.DeleteRecord("send", true);
  return dump;
}
