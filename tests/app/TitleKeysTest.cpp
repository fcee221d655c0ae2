// The title screen's own buttons and the application's keys, in the program
// played by input: F5 on the title changes nothing and elsewhere goes back to
// it, F1 twice comes back to the first window mode, and the size button alternates 800 x 600 and
// 1024 x 768 (from any other size it goes to 800 x 600), the title's parts
// centred again each time.
#include <gtest/gtest.h>

#include "engine/graphics/ZEVWindow.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/app/TitleScene.h"
#include "platform/common/WindowMessages.h"
#include "tests/support/ProgramRun.h"

namespace {

ZEVWindow& Window() { return ZEVWindow::GetInstance(); }

// The address also serves as an identity: the run keeps it from before F5 and compares it
// afterwards, so a title that was torn down and built again shows as a different pointer.
ZEVUI* Menu() { return ZEVUIMng::GetInstance().FindUI(TitleScene::kButtonsModel); }

// Both halves are whole-number divisions done separately: in a window 1024 wide, a part 301 wide
// must have its left edge at 512 - 150 = 362. A part that does not exist counts as not centred.
bool Centred(uint32_t model) {
  const ZEVUI* part = ZEVUIMng::GetInstance().FindUI(model);
  return part && part->left == Window().GetWidth() / 2 - part->Width() / 2;
}

Stage ClickSizeButton(int32_t fromWidth, int32_t fromHeight) {
  const std::string what = "the size button at " + std::to_string(fromWidth) + " x " + std::to_string(fromHeight);
  return {what,
          [=] {
            // The click is made inside the condition, on the first check that finds the expected
            // size; returning true then ends the stage, so it is not clicked twice. The sizes are
            // captured by value because the parameters are gone by the time the stage runs.
            if (Window().GetWidth() != fromWidth || Window().GetHeight() != fromHeight) return false;
            ProgramRun::Click(TitleScene::kButtonsModel, TitleScene::kResolutionButton);
            return true;
          },
          {}};
}

Stage SizeIs(int32_t width, int32_t height) {
  return {"the window at " + std::to_string(width),
          [=] {
            return Window().GetWidth() == width && Window().GetHeight() == height && Centred(TitleScene::kArtModel) &&
                   Centred(TitleScene::kButtonsModel);
          },
          {}};
}

}  // namespace

// The real run carries the DISABLED_ prefix, which keeps it out of an ordinary test run; this test
// starts it by name and shows its output if it fails.
TEST(TitleKeys, F5F1AndTheSizeButtonDoWhatTheySay) {
  std::string output;
  EXPECT_EQ(RunChildTest("TitleKeysChild.DISABLED_Run", {}, &output), 0) << output;
}

TEST(TitleKeysChild, DISABLED_Run) {
  ProgramRun run;
  const ZEVUI* menuBefore = nullptr;
  uint32_t pressedAt = 0;
  const bool fullAtStart = false;
  std::vector<Stage> stages = {
      {"the title",
       [&] {
         menuBefore = ProgramRun::Running(kSceneTitle) ? Menu() : nullptr;
         return menuBefore != nullptr;
       },
       [&] {
         EXPECT_EQ(Window().IsFullScreen(), fullAtStart);
         ProgramRun::Key(plat::kKeyF5);
         // The next stage counts from here: pressed in frame 100, its condition first holds in
         // frame 106, which leaves a wrong restart time to show.
         pressedAt = run.Frame();
       }},
      {"frames after F5 on the title", [&] { return run.Frame() > pressedAt + 5; },
       [&] {
         EXPECT_TRUE(ProgramRun::Running(kSceneTitle));
         EXPECT_EQ(Menu(), menuBefore) << "the title started again";
         ProgramRun::Key(plat::kKeyF1);
       }},
      {"full screen", [] { return Window().IsFullScreen(); }, [] { ProgramRun::Key(plat::kKeyF1); }},
      {"back in a window", [&] { return Window().IsFullScreen() == fullAtStart; }, {}},
      SizeIs(800, 600),
      ClickSizeButton(800, 600),
      SizeIs(1024, 768),
      ClickSizeButton(1024, 768),
      SizeIs(800, 600),
      {"another size", [] { return true; }, [] { Window().SetSize(640, 480); }},
      ClickSizeButton(640, 480),
      SizeIs(800, 600),
      {"set-up", [] { return true; }, [] { ProgramRun::Click(TitleScene::kButtonsModel, TitleScene::kLocalButton); }},
      {"F5 on the set-up screen", [] { return ProgramRun::Running(kSceneSetup); },
       [] { ProgramRun::Key(plat::kKeyF5); }},
      {"the title after F5", [] { return ProgramRun::Running(kSceneTitle); }, {}},
  };
  EXPECT_EQ(run.Run(std::move(stages)), 0);
}
