#pragma once
// The fixture of the windows' tests: the engine in a fresh folder holding a
// copy of the game's data, the headless screen in the first planning phase
// of a local game of the first scenario, the local player on the light
// side, and the helpers the tests read and drive the windows with.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/HeadlessScreen.h"
#include "game/screen/ScreenText.h"
#include "tests/support/ScopedEngine.h"

// The screen's finders under short names.
inline std::vector<ZEVUI*> FindWidgets(const ZEVUI* root, uint32_t id) { return HeadlessScreen::FindAll(root, id); }
inline ZEVUI* FindWidget(const ZEVUI* root, uint32_t id) { return HeadlessScreen::Find(root, id); }
inline ZEVUI* FindWidget(const ZEVUI* root, uint32_t id, uint32_t data) { return HeadlessScreen::Find(root, id, data); }
inline std::string TextOf(const ZEVUI* widget) { return HeadlessScreen::TextOf(widget); }
inline std::string ResourceText(int32_t no) { return ScreenText(no); }

class PlanningWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new game in its first planning phase, started from kStartSeed.
  static constexpr uint32_t kStartSeed = 1;
  void StartGame(int32_t localSide = 1, const std::string& scenario = HeadlessScreen::kScenario,
                 PlayMode mode = PlayLocal, GameLink* link = nullptr);

  Rule& GetRule() const { return world_->GetRule(); }
  Interface& Screen() const { return *world_->screen; }
  GameSession& Session() const { return *world_->session; }
  HeadlessScreen& World() const { return *world_; }

  // Through the window stack; the window's open UI.
  ZEVUI* Open(BaseWnd& window);
  // The widget of the window's open UI (depth first), with user data when
  // given.
  static ZEVUI* In(const BaseWnd& window, uint32_t id);
  static ZEVUI* In(const BaseWnd& window, uint32_t id, uint32_t data);
  static bool Enabled(const ZEVUI* widget) { return widget && !widget->Has(kUIDisabled); }
  // The window on top of the stack, null when none.
  BaseWnd* Top() const;

  void Click(const ZEVUI* widget) { ASSERT_TRUE(world_->Click(widget)); }
  void RightClick(const ZEVUI* widget) { ASSERT_TRUE(world_->RightClick(widget)); }
  void Hover(const ZEVUI* widget) { ASSERT_TRUE(world_->Hover(widget)); }
  // With the modifiers held at the moment of the click.
  void ClickHolding(const ZEVUI* widget, bool ctrl, bool alt, bool shift = false);
  void Type(const std::string& bytes) { world_->Type(bytes); }
  void Frame() { world_->Frame(); }
  // The sounds played since the last call.
  std::vector<uint32_t> TakeSounds();
  static std::string Tip() { return ResourceText(141); }

  // The local god's index and its living heroes.
  int32_t LocalGod() const { return int32_t(Screen().LocalGod); }
  std::vector<uint32_t> OwnHeroes() const;
  // The local god's plan as the text of the record tree "send".
  std::string PlanDump() const;

 private:
  std::unique_ptr<ScopedEngine> engine_;
  std::unique_ptr<HeadlessScreen> world_;
};
