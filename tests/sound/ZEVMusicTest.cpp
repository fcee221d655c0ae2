#include <gtest/gtest.h>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/sound/ZEVMusic.h"
#include "platform/common/Files.h"
#include "platform/headless/HeadlessAudio.h"
#include "tests/sound/SoundTestFiles.h"
#include "tests/support/RaisedCode.h"
#include "tests/support/ScopedEngine.h"

namespace {

class ZEVMusicTest : public ::testing::Test {
 protected:
  // The data base lives as long as the process: each test starts without
  // the sound tables an earlier one left.
  void SetUp() override { DropResources(); }
  void TearDown() override { DropResources(); }
  static void DropResources() {
    ZEVDBMng& db = ZEVDBMng::GetInstance();
    db.DeleteTreeIfThere("resourcedb");
  }
  // One entry of the resource data base's sound table.
  void AddSound(const std::string& member, int32_t load, const std::string& fileName, bool withLoad = true) {
    ZEVDBMng& db = ZEVDBMng::GetInstance();
    std::string base = "resourcedb.Sound." + member;
    db.NewRecord<ZEVDBRecordDirectory>(base);
    if (withLoad) db.NewRecord<ZEVDBRecordNumber>(base + ".Load", 0u, load);
    db.NewRecord<ZEVDBRecordString>(base + ".FileName", 0u, fileName);
  }
  // The sound folder as the data names it, with the backslash separator.
  static std::string Sound(const std::string& name) { return GameFile("SOUND") + "\\" + name; }

  std::unique_ptr<ZEVMusic> Make() {
    auto audio = std::make_unique<plat::HeadlessAudio>();
    backend = audio.get();
    return std::make_unique<ZEVMusic>(std::move(audio));
  }

  ScopedEngine engine;
  plat::HeadlessAudio* backend = nullptr;
};

}  // namespace

TEST_F(ZEVMusicTest, WithoutASoundTableEveryPlayIsSilent) {
  auto music = Make();
  EXPECT_EQ(music->Count(), 1u);
  for (uint32_t number : {0u, 1u, 4u}) music->Play(number);
  EXPECT_TRUE(backend->Played().empty());
}

TEST_F(ZEVMusicTest, SoundsKeepTheirNumbersAndUnloadedOnesStaySilent) {
  AddSound("SE_CLICK", 1, Sound("se_click.wav"));
  AddSound("SE_SPARE", 0, Sound("no_such_file.wav"));
  AddSound("SE_MOVE", 1, Sound("se_move.wav"));
  auto music = Make();
  ASSERT_EQ(music->Count(), 4u);
  for (uint32_t number : {1u, 1u, 0u, 2u, 3u, 4u, 0xFFFFFFFFu}) music->Play(number);
  ASSERT_EQ(backend->Played().size(), 3u);
  EXPECT_NE(backend->Played()[0].find("SOUND/se_click.wav"), std::string::npos);
  EXPECT_EQ(backend->Played()[1], backend->Played()[0]);  // the second click sounds over the first
  EXPECT_NE(backend->Played()[2].find("se_move.wav"), std::string::npos);
}

TEST_F(ZEVMusicTest, BrokenSoundTablesStopTheStart) {
  AddSound("SE_GONE", 1, Sound("no_such_file.wav"));
  EXPECT_EQ(RaisedCode([&] { Make(); }), kExcFileFailed);
  ZEVDBMng::GetInstance().DeleteRecord("resourcedb.Sound", true);
  AddSound("SE_NOLOAD", 1, Sound("se_click.wav"), false);
  EXPECT_EQ(RaisedCode([&] { Make(); }), kExcInvalidRecord);
}

// The game's own sound table: every sound it names is there and loads.
TEST_F(ZEVMusicTest, TheGamesSoundsAllLoad) {
  ZEVDBMng::GetInstance().ParseFile(GameFile("resource.zdb"), "resourcedb");
  ASSERT_TRUE(plat::ChangeDir(GameFile("")));  // the names are relative to the game folder
  auto music = Make();
  ASSERT_EQ(music->Count(), 5u);
  for (uint32_t number = 1; number <= 4; ++number) music->Play(number);
  EXPECT_EQ(backend->Played().size(), 4u);
}
