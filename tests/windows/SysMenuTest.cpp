// The system menu: the save button as the typed name allows it, a named
// save that loads back to the same game, a failed save said in the message
// window, and back to the title and quit asked from inside the click's
// handler but carried out after it.
#include <filesystem>

#include "engine/core/StrFormat.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVWindow.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/app/GameSession.h"
#include "game/rules/TurnPhase.h"
#include "platform/common/EventQueue.h"
#include "platform/common/Files.h"
#include "platform/common/WindowMessages.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/windows/WindowFixture.h"

namespace {

class SysMenuTest : public PlanningWindowTest {
 protected:
  SysMenuWnd& Menu() { return Screen().sysMenuWnd; }
  static std::string& SaveName() { return ResourceTextRef(144); }
  static std::string& ResourceTextRef(uint32_t no);
  // The newest line of the message window.
  static std::string LastNotice() {
    ZEVUI* messages = ZEVUIMng::GetInstance().FindUI(Interface::kMessages);
    const std::vector<ZEVUI*> rows = FindWidgets(messages, Interface::kMessageRow);
    return rows.empty() ? "" : TextOf(rows.back());
  }
  static bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }
  void Answer(uint32_t question, uint32_t answer) {
    Click(In(Menu(), question));
    Click(FindWidget(ZEVUIMng::GetInstance().FindUI(29), answer));
  }
};

std::string& SysMenuTest::ResourceTextRef(uint32_t no) { return ZEVRscMng::GetInstance().GetText(no); }

}  // namespace

TEST_F(SysMenuTest, TheSaveButtonFollowsTheName) {
  struct Case {
    std::string name;
    bool save;
  };
  const Case cases[] = {
      {"", false},
      {"a", true},
      {"a.b", false},
      {"a\\b", false},
      {"a/b", false},
      {"\x83\x5C", true},  // ソ: its trail byte is no backslash
      {std::string(64, 'x'), true},
      {std::string(65, 'x'), false},
  };
  Open(Menu());
  for (const Case& c : cases) {
    SaveName() = c.name;
    Menu().Refresh();
    EXPECT_EQ(Enabled(In(Menu(), 413)), c.save) << c.name;
  }
  // Typing follows at once.
  SaveName().clear();
  Click(In(Menu(), 412));
  Type("b");
  EXPECT_TRUE(Enabled(In(Menu(), 413)));
}

TEST_F(SysMenuTest, ANamedSaveLoadsBackToTheSameGame) {
  Open(Menu());
  Click(In(Menu(), 412));
  Type("mine");
  Click(In(Menu(), 413));
  const std::string saved = ReadHostFile("SAVE/save_mine.zdb");
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved, ReadHostFile("SAVE/continue.zdb"));
  EXPECT_TRUE(EndsWith(LastNotice(), StrFormat(ResourceText(134).c_str(), "\"SAVE\\save_mine.zdb\"")));
  EXPECT_TRUE(SaveName().empty());
  EXPECT_FALSE(Enabled(In(Menu(), 413)));

  // The save continues the game at the start of this turn, which it writes
  // again as the autosave, the same bytes.
  StartGame(1, "SAVE\\save_mine.zdb");
  EXPECT_EQ(ReadHostFile("SAVE/continue.zdb"), saved);
}

TEST_F(SysMenuTest, AFailedSaveIsSaidAndKeepsTheName) {
  std::filesystem::remove("SAVE/continue.zdb");
  Open(Menu());
  SaveName() = "lost";
  Menu().Refresh();
  Click(In(Menu(), 413));
  EXPECT_TRUE(EndsWith(LastNotice(), StrFormat(ResourceText(391).c_str(), "\"SAVE\\save_lost.zdb\"")));
  EXPECT_EQ(SaveName(), "lost");
  EXPECT_FALSE(std::filesystem::exists("SAVE/save_lost.zdb"));
}

TEST_F(SysMenuTest, BackToTheTitleLeavesAfterTheClick) {
  Open(Menu());
  Answer(414, 139);  // no: the menu stays
  EXPECT_EQ(Top(), &Menu());
  EXPECT_TRUE(Session().Update());
  Answer(414, 138);
  EXPECT_TRUE(Screen().WindowStack.empty());
  EXPECT_EQ(ZEVUIMng::GetInstance().FindUI(29), nullptr);
  // The scene learns it at its next update and ends, deleting the screen.
  EXPECT_FALSE(Session().Update());
  World().EndGame();
  Frame();
}

TEST_F(SysMenuTest, QuitAsksTheWindowToCloseAfterTheClick) {
  plat::EventQueue::Clear();
  Open(Menu());
  Answer(415, 139);
  EXPECT_FALSE(plat::EventQueue::Peek());
  Answer(415, 138);
  EXPECT_TRUE(Screen().WindowStack.empty());
  ASSERT_NE(ZEVWindow::GetInstance().GetHandle(), 0u);  // not destroyed inside the handler
  ASSERT_TRUE(plat::EventQueue::Peek());
  plat::Message message{};
  ASSERT_EQ(plat::EventQueue::Get(message), 1);
  EXPECT_EQ(message.message, plat::kMsgClose);
}
