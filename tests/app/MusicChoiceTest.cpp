// The application's choice of background music tracks: which track plays
// for a list of files, and that choosing never shifts the game's random
// sequence nor ends the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/ZEVRandom.h"
#include "engine/core/ZEVSceneMng.h"
#include "engine/sound/ZEVMedia.h"
#include "game/app/TarvoApp.h"
#include "platform/headless/HeadlessMusic.h"
#include "tests/support/ScopedEngine.h"

namespace {

namespace fs = std::filesystem;

// A decodable track: the header of an MP3 frame is all the headless player reads.
const std::string kTrack("\xFF\xFB\x90\x00 music", 10);

struct MusicCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  int32_t index;
  uint32_t lastBefore;
  uint32_t lastAfter;
  bool plays;
};

// The application with a headless music player of the test's own.
class MusicChoice : public ::testing::Test {
 protected:
  MusicChoice() : music(*new plat::HeadlessMusic), media(std::unique_ptr<plat::Music>(&music)) { app.SetMedia(&media); }
  ~MusicChoice() override { ZEVSceneMng::DeleteInstance(); }

  ScopedEngine engine;
  plat::HeadlessMusic& music;
  ZEVMedia media;
  TarvoApp app;
};

const MusicCase kCases[] = {
    {"two tracks: the other one", {{"BGM_01.mp3", kTrack}, {"BGM_02.mp3", kTrack}}, -1, 0, 1, true},
    {"two tracks, the second last", {{"BGM_02.mp3", kTrack}, {"BGM_01.mp3", kTrack}}, -1, 1, 0, true},
    {"one track replays", {{"BGM_01.mp3", kTrack}}, -1, 0, 0, true},
    {"a given index plays without a draw", {{"BGM_01.mp3", kTrack}, {"BGM_02.mp3", kTrack}}, 1, 1, 1, true},
    {"no track: silence, the last kept", {{"other.mp3", kTrack}}, -1, 1, 1, false},
    {"an unreadable track: silence", {{"BGM_01.mp3", "not music"}}, 0, 0, 0, false},
};

TEST_F(MusicChoice, PicksTheTrackAndLeavesTheGeneratorAlone) {
  for (const MusicCase& c : kCases) {
    fs::remove_all("SOUND");
    fs::create_directory("SOUND");
    for (const auto& [name, bytes] : c.files) WriteHostFile("SOUND/" + name, bytes);
    ZEVRandom::Seed(4711);
    app.lastTrack = c.lastBefore;
    app.PlayBgm(c.index);
    EXPECT_EQ(ZEVRandom::GetState(), 4711u) << c.what;
    EXPECT_EQ(app.lastTrack, c.lastAfter) << c.what;
    EXPECT_EQ(music.Playing(), c.plays) << c.what;
  }
}

TEST_F(MusicChoice, ARandomTrackNeverRepeatsTheLastWhenThereAreOthers) {
  fs::create_directory("SOUND");
  for (const char* name : {"BGM_01.mp3", "BGM_02.mp3", "BGM_03.mp3"})
    WriteHostFile(std::string("SOUND/") + name, kTrack);
  std::set<uint32_t> chosen;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    ZEVRandom::Seed(seed);
    const uint32_t last = app.lastTrack;
    app.PlayBgm(-1);
    EXPECT_NE(app.lastTrack, last) << seed;
    EXPECT_EQ(ZEVRandom::GetState(), seed) << seed;
    chosen.insert(app.lastTrack);
  }
  EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(MusicChoice, TheEndOfATrackStartsTheNext) {
  fs::create_directory("SOUND");
  for (const char* name : {"BGM_01.mp3", "BGM_02.mp3"}) WriteHostFile(std::string("SOUND/") + name, kTrack);
  app.PlayBgm(0);
  ASSERT_TRUE(music.FinishTrack());
  EXPECT_FALSE(music.Playing());
  EXPECT_EQ(app.OnMessage(kMsgMediaNotify, 0, 0), 0);
  EXPECT_TRUE(music.Playing());
  EXPECT_EQ(app.lastTrack, 1u);
  // A notice whose events were fetched already changes nothing.
  app.OnMessage(kMsgMediaNotify, 0, 0);
  EXPECT_EQ(app.lastTrack, 1u);
}

}  // namespace
