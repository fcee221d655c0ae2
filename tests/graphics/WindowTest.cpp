/*
 * Creates the engine's window on the headless platform and checks what reached it: position, size,
 * mode, activation and cursor. Open puts the settings in place and constructs the objects that
 * depend on them; the tests then call the window or feed it messages through WndProc, and compare
 * its own view with the headless state.
 */
#include "platform/common/WindowMessages.h"
#include "platform/headless/HeadlessMainWindow.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

class WindowTest : public GraphicsTest {
 protected:
  void Open(const std::vector<std::string>& lines = {}) {
    // The order matters: the settings must be there before ZEVSysDBAcs reads them, and the window
    // is created from them.
    SystemDb(lines);
    sys = std::make_unique<ZEVSysDBAcs>();
    window = std::make_unique<ZEVWindow>();
  }
  const plat::HeadlessMainWindow::State& State() {
    // The cast is valid only while the headless platform supplies the main window.
    return static_cast<plat::HeadlessMainWindow&>(plat::MainWindow::Get()).GetState();
  }
};

TEST_F(WindowTest, CreatedFromTheSettingsAndActive) {
  Open({"NUMBER Width = 640;", "NUMBER Height = 480;"});
  EXPECT_EQ(State().x, -1);
  EXPECT_EQ(State().y, -1);
  EXPECT_EQ(State().width, 640);
  EXPECT_EQ(State().height, 480);
  EXPECT_FALSE(State().fullScreen);
  EXPECT_EQ(State().caption, "タルヴォ");
  EXPECT_TRUE(window->IsActive());
  EXPECT_NE(window->GetHandle(), 0u);
  const std::string& name = window->GetClassName();
  ASSERT_EQ(name.size(), 8u + 8u);
  EXPECT_EQ(name.substr(0, 8), "TarvoWnd");
  EXPECT_EQ(name.substr(8).find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST_F(WindowTest, FullScreenStartsAtTheOrigin) {
  Open({"NUMBER FullScreen = 1;", "NUMBER XPosi = 100;"});
  EXPECT_TRUE(State().fullScreen);
  EXPECT_EQ(State().x, 0);
  EXPECT_EQ(window->GetFlags() & ZEVWindow::kFullScreen, ZEVWindow::kFullScreen);
}

TEST_F(WindowTest, SwitchingTwiceReturnsToTheLastReportedPosition) {
  Open({"NUMBER XPosi = 100;", "NUMBER YPosi = 40;"});
  // The parameter packs x in the low 16 bits and y in the high ones, here 0x001EFFF8. Without the
  // uint16_t cast the sign bits of -8 would overwrite y.
  window->WndProc(plat::kMsgMove, 0, intptr_t(uint32_t(uint16_t(-8)) | 30u << 16));
  EXPECT_EQ(window->GetX(), -8);
  EXPECT_EQ(window->GetY(), 30);
  window->SetFullScreen(true);
  window->Reset();
  EXPECT_TRUE(State().fullScreen);
  EXPECT_EQ(State().x, 0);
  window->SetFullScreen(false);
  window->Reset();
  EXPECT_FALSE(State().fullScreen);
  EXPECT_EQ(State().x, -8);
  EXPECT_EQ(State().y, 30);
  EXPECT_EQ(State().width, 1024);
}

TEST_F(WindowTest, SetSizeTakesTheConfiguredPosition) {
  Open();
  window->SetSize(800, 600);
  EXPECT_EQ(State().x, -1);  // a literal -1, as configured
  EXPECT_EQ(State().width, 800);
  EXPECT_EQ(window->GetWidth(), 800);
}

TEST_F(WindowTest, ActivationFollowsTheMessages) {
  Open();
  struct Step {
    uint32_t message;
    uintptr_t wParam;
    bool active;
  };
  // The steps run on one window, so each starts from the state the last one left. A size message
  // deactivates with wParam 1, but not with 0 or 2.
  const Step steps[] = {{plat::kMsgSize, 1, false},       {plat::kMsgSize, 0, true},
                        {plat::kMsgActivate, 0, false},   {plat::kMsgActivateApp, 0, false},
                        {plat::kMsgActivateApp, 1, true}, {plat::kMsgActivate, 0, false},
                        {plat::kMsgActivate, 2, true},    {plat::kMsgSize, 2, true}};
  for (const Step& s : steps) {
    window->WndProc(s.message, s.wParam, 0);
    EXPECT_EQ(window->IsActive(), s.active) << s.message << " " << s.wParam;
  }
}

TEST_F(WindowTest, CursorAndDestroy) {
  Open();
  auto& headless = static_cast<plat::HeadlessMainWindow&>(plat::MainWindow::Get());
  headless.SetCursor(12, 34);
  int32_t x = 0, y = 0;
  EXPECT_EQ(window->GetCursorPos(x, y), 1);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
  headless.SetCursor(0, 0, false);
  EXPECT_EQ(window->GetCursorPos(x, y), 0);
  window->Destroy();
  EXPECT_EQ(window->GetHandle(), 0u);
  EXPECT_FALSE(headless.Exists());
}

TEST_F(WindowTest, MissingSettingsAreRefused) {
  // A Window record holding XPosi alone is refused on construction, not filled up with defaults.
  Parse("systemdb", "STRUCT Window = { NUMBER XPosi = 0; };");
  EXPECT_EQ(RaisedCode([] { ZEVSysDBAcs sys; }), kExcInvalidRecord);
}

}  // namespace
