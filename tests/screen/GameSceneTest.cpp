// The game scene with its main screen on the shipped game folder, driven
// through the UI manager as a player would: the map and its chip cache,
// the tool tip over a chip, clicks, keys, the end of the turn, the computer's
// turn and the reports, and a second start that takes the chips from the
// cache.
#include <filesystem>

#include "engine/core/ZEVApp.h"
#include "engine/core/ZEVRandom.h"
#include "engine/core/ZEVSceneMng.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/ui/ZEVUIBmpBtn.h"
#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIText.h"
#include "game/app/GameScene.h"
#include "game/rules/TurnPhase.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/AreaTips.h"
#include "game/screen/MapChips.h"
#include "game/screen/ScreenText.h"
#include "platform/common/Files.h"
#include "platform/common/WindowMessages.h"
#include "tests/screen/ScreenFixture.h"

namespace fs = std::filesystem;

namespace {

class TitleStub : public ZEVScene {
 public:
  void OnStart() override { ++starts; }
  int starts = 0;
};

// The application's part in a frame: UI events and messages to the scenes.
class SceneApp : public ZEVApp {
 public:
  void OnInit() override {}
  void OnExit() override {}
  void OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) override {
    ZEVSceneMng::GetInstance().DispatchUIEvent(ui, code, p1, p2);
  }
};

class GameSceneTest : public ScreenTest {
 protected:
  void SetUp() override {
    ZEVRandom::Seed(kStartSeed);  // the game's draws, the same in every run
    ZEVDBMng& db = ZEVDBMng::GetInstance();
    db.ParseFile("DATA\\data.zdb", "userdb");
    db.ParseFile("SCENARIO\\sce_01.zdb", "userdb");
    ZEVAppDBAcs::GetInstance().LoadRecords();
    BuildManagers();
    ZEVSceneMng& scenes = ZEVSceneMng::GetInstance();
    title = new TitleStub;
    titleNo = scenes.AddScene(title);
    scene = new GameScene([this] { return settings; }, [this] { ZEVSceneMng::GetInstance().StartScene(titleNo); });
    sceneNo = scenes.AddScene(scene);
  }
  void TearDown() override { ZEVSceneMng::DeleteInstance(); }

  // One pass of the game loop's scene and UI work.
  void Step() {
    ZEVSceneMng::GetInstance().Update();
    ui->Update();
  }
  int32_t Phase() const { return ZEVAppDBAcs::GetInstance().SCEWORLD.Phase->value; }
  bool StepToPhase(int32_t phase, int frames = 50) {
    for (int i = 0; i < frames && Phase() != phase; ++i) Step();
    return Phase() == phase;
  }
  // A point of the chip's own mask in client pixels, away from its marks.
  bool ChipPoint(const ZEVUI& chip, int32_t& x, int32_t& y) {
    for (int32_t cy = 0; cy < chip.Height(); ++cy)
      for (int32_t cx = 0; cx < chip.Width(); ++cx) {
        int32_t ax = 0, ay = 0;
        chip.GetAbsolutePos(ax, ay);
        if (ax + cx < 8 || ay + cy < 60 || ax + cx >= 792 || ay + cy >= 490) continue;
        if (ui->FindUI(Interface::kMapPanel)
                ->HitTestTree(ax + cx - chip.GetParent()->left, ay + cy - chip.GetParent()->top) != &chip)
          continue;
        bool clear = true;
        for (const ZEVUI* open : ui->GetOpenUIs())
          if (open->ID != Interface::kMapPanel && open->IsEnabled() && open->HitTest(ax + cx, ay + cy)) clear = false;
        if (!clear) continue;
        x = ax + cx;
        y = ay + cy;
        return true;
      }
    return false;
  }
  std::vector<std::string> MessageLines() {
    std::vector<std::string> lines;
    if (ZEVUI* list = ui->FindUI(Interface::kMessages))
      for (ZEVUI* row : list->GetChildren())
        if (auto* text = dynamic_cast<ZEVUIText*>(row); text && !row->Has(kUIClosed)) lines.push_back(text->Text);
    return lines;
  }
  static std::map<std::string, int64_t> ChipFileTimes() {
    std::map<std::string, int64_t> times;
    for (const auto& f : plat::FindFiles("DATA\\tmp\\*.*")) times[f.name] = f.mtimeNs;
    return times;
  }

  SceneApp app;
  GameSettings settings;
  TitleStub* title = nullptr;
  GameScene* scene = nullptr;
  uint32_t titleNo = 0;
  uint32_t sceneNo = 0;
};

TEST_F(GameSceneTest, APlayerPlaysATurnOnTheMainScreen) {
  ZEVSceneMng& scenes = ZEVSceneMng::GetInstance();
  scenes.StartScene(sceneNo);
  Step();
  ASSERT_NE(scene->Screen(), nullptr);
  Interface& screen = *scene->Screen();
  // Every area of the map is a chip of its own, cut into its file.
  std::vector<int32_t> areas;
  scene->Session()->GetRule().ListValidAreas(areas);
  EXPECT_EQ(areas.size(), 47u);
  const std::map<std::string, int64_t> built = ChipFileTimes();
  EXPECT_EQ(built.size(), 48u) << "47 chips and the cache";
  EXPECT_TRUE(built.count("mapbmp.zdb"));
  ASSERT_TRUE(StepToPhase(PhasePlanning));

  // The pointer rests on a chip: after 30 frames its tip shows the area.
  const uint32_t area = 24;
  ZEVUI* chip = ui->FindUI(Interface::kMapPanel)->FindChildByData(area);
  ASSERT_NE(chip, nullptr);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(ChipPoint(*chip, x, y));
  MoveTo(x, y);
  ZEVUI* tip = ui->FindUI(ToolTip::kModel);
  Step();  // the frame that sees the pointer arrive
  for (int rest = 1; rest < 30; ++rest) {
    Step();
    EXPECT_FALSE(tip->Has(kUIVisible)) << rest;
  }
  Step();
  EXPECT_TRUE(tip->Has(kUIVisible)) << "the 30th frame at rest";
  std::string expected;
  AreaTip(scene->Session()->GetRule(), expected, int32_t(screen.LocalGod), int32_t(area));
  EXPECT_EQ(ToolTip::Text(), expected);

  // A click opens the area's detail window with the click sound.
  const size_t played = Sounds().size();
  ui->OnLButtonDown();
  ui->OnLButtonUp();
  ASSERT_FALSE(screen.WindowStack.empty());
  EXPECT_EQ(screen.WindowStack.back(), &screen.areaDtlWnd);
  EXPECT_EQ(screen.areaDtlWnd.AreaId, int32_t(area));
  ASSERT_EQ(Sounds().size(), played + 1);
  EXPECT_NE(Sounds().back().find("se_click"), std::string::npos) << Sounds().back();

  // Keys reach the screen through the message window, which has the focus.
  Step();
  ui->OnChar('2', 0);
  ASSERT_EQ(screen.WindowStack.size(), 1u);
  EXPECT_EQ(screen.WindowStack.back(), &screen.partyWnd);
  ui->OnKeyDown(plat::kKeyEscape, 0);
  EXPECT_TRUE(screen.WindowStack.empty());

  // The end-turn button commits the plan; the computer plans and the turn
  // resolves into reports, whose titles the message window lists.
  ZEVUI* endTurn = Find({Interface::kCommandBar, 116, 125});
  ASSERT_NE(endTurn, nullptr);
  int32_t bx = 0, by = 0;
  endTurn->GetAbsolutePos(bx, by);
  Click(bx + 4, by + 4);
  EXPECT_TRUE(endTurn->Has(kUIDisabled));
  const int32_t turn = ZEVAppDBAcs::GetInstance().SCEWORLD.Turn->value;
  for (int i = 0; i < 20 && ZEVAppDBAcs::GetInstance().SCEWORLD.Turn->value == turn; ++i) Step();
  ASSERT_TRUE(StepToPhase(PhasePlanning));
  EXPECT_FALSE(endTurn->Has(kUIDisabled));
  ASSERT_FALSE(screen.Reports.empty());
  const std::vector<std::string> lines = MessageLines();
  ASSERT_GE(lines.size(), screen.Reports.size());
  const std::string prefix = FormatText(181, turn + 1);
  EXPECT_EQ(lines.back(), prefix + screen.Reports.back().title);
  EXPECT_FALSE(screen.Reports.front().lines.empty());

  // A second game takes every chip from the cache and writes no file.
  scenes.StartScene(titleNo);
  Step();
  EXPECT_EQ(scene->Screen(), nullptr);
  scenes.StartScene(sceneNo);
  Step();
  ASSERT_NE(scene->Screen(), nullptr);
  EXPECT_EQ(ChipFileTimes(), built);
  EXPECT_NE(ui->FindUI(Interface::kMapPanel)->FindChildByData(area), nullptr);
}

TEST_F(GameSceneTest, ANetworkGameWithoutASessionGoesBackToTheTitle) {
  settings.playMode = PlayHost;
  ZEVSceneMng& scenes = ZEVSceneMng::GetInstance();
  scenes.StartScene(sceneNo);
  for (int frame = 0; frame < 3 && title->starts == 0; ++frame) Step();
  EXPECT_EQ(title->starts, 1);
  EXPECT_EQ(scene->Session(), nullptr);
}

}  // namespace
