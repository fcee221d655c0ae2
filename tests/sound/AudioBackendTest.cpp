#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessMusic.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlMusic.h"
#include "tests/sound/SoundTestFiles.h"
#include "tests/support/ScopedTempDir.h"

namespace {

// Reads what the device wrote since the last look; true at the first
// non-zero sample byte.
bool NewBytesHaveSound(const std::string& path, std::streamoff& seen) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(seen);
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    seen += in.gcount();
    for (std::streamsize i = 0; i < in.gcount(); ++i)
      if (chunk[i] != 0) return true;
  }
  return false;
}

}  // namespace

TEST(HeadlessAudio, LoadsOnlyReadableSamplesAndRecordsPlays) {
  ScopedTempDir dir;
  WriteHostFile(dir.File("text.wav"), "not a sound at all");
  plat::HeadlessAudio audio;
  ASSERT_EQ(audio.Open(), 0);
  uint32_t handle = 0;
  EXPECT_NE(audio.LoadSample(dir.File("missing.wav"), &handle), 0);
  EXPECT_NE(audio.LoadSample(dir.File("text.wav"), &handle), 0);
  ASSERT_EQ(audio.LoadSample(GameFile("SOUND/se_click.wav"), &handle), 0);
  EXPECT_TRUE(audio.PlaySample(handle));
  EXPECT_TRUE(audio.PlaySample(handle));
  EXPECT_FALSE(audio.PlaySample(handle + 1));
  audio.FreeSample(handle);
  EXPECT_FALSE(audio.PlaySample(handle));
  EXPECT_EQ(audio.Played().size(), 2u);
}

TEST(HeadlessMusic, EndOfTrackQueuesOneEventAndClearNone) {
  ScopedTempDir dir;
  WriteHostFile(dir.File("fake.mp3"), "RIFF....WAVE");
  plat::HeadlessMusic music;
  int notified = 0;
  music.SetNotify([&] { ++notified; });
  ASSERT_EQ(music.Open(), 0);
  EXPECT_NE(music.Load(dir.File("fake.mp3")), 0);
  EXPECT_NE(music.Play(), 0);
  ASSERT_EQ(music.Load(ShortTrack()), 0);
  ASSERT_EQ(music.Play(), 0);
  plat::MusicEvent event;
  EXPECT_FALSE(music.PollEvent(1, &event));
  EXPECT_TRUE(music.FinishTrack());
  EXPECT_FALSE(music.FinishTrack());
  ASSERT_TRUE(music.PollEvent(1, &event));
  EXPECT_EQ(event.code, plat::kMusicEventComplete);
  EXPECT_FALSE(music.PollEvent(1, &event));
  ASSERT_EQ(music.Play(), 0);
  music.Clear();
  EXPECT_FALSE(music.FinishTrack());
  EXPECT_FALSE(music.PollEvent(1, &event));
  EXPECT_EQ(notified, 1);
}

// The real backend on SDL's disk driver: an effect reaches the output file.
TEST(SdlAudio, EffectReachesTheDiskDevice) {
  ScopedTempDir dir;
  std::string out = dir.File("out.raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  plat::SdlAudio audio;
  ASSERT_EQ(audio.Open(), 0) << audio.LastError();
  uint32_t handle = 0;
  ASSERT_EQ(audio.LoadSample(GameFile("SOUND/se_plan.wav"), &handle), 0) << audio.LastError();
  uint32_t missing = 0;
  EXPECT_NE(audio.LoadSample(GameFile("SOUND/none.wav"), &missing), 0);
  ASSERT_TRUE(audio.PlaySample(handle));
  // The disk device writes in real time; 30 s is far more than the sound.
  bool heard = false;
  std::streamoff seen = 0;
  for (int i = 0; i < 3000 && !heard; ++i) {
    ::usleep(10000);
    heard = NewBytesHaveSound(out, seen);
  }
  EXPECT_TRUE(heard);
  audio.FreeSample(handle);
  EXPECT_FALSE(audio.PlaySample(handle));
}

// The real backend on SDL's silent driver: a short MP3 plays to its end and
// yields exactly one end-of-track event; a halt on purpose yields none.
TEST(SdlMusic, ShortTrackEndsWithOneEventAndClearWithNone) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::SdlMusic music;
  std::atomic<int> notified{0};
  music.SetNotify([&] { ++notified; });
  ASSERT_EQ(music.Open(), 0) << music.LastError();
  ASSERT_EQ(music.Load(ShortTrack()), 0) << music.LastError();
  double seconds = 0;
  ASSERT_EQ(music.Duration(&seconds), 0);
  EXPECT_GT(seconds, 0.5);
  ASSERT_EQ(music.Play(), 0) << music.LastError();
  plat::MusicEvent event;
  ASSERT_TRUE(music.PollEvent(30000, &event));
  EXPECT_EQ(event.code, plat::kMusicEventComplete);
  // The notice follows the queued event on the audio thread.
  for (int i = 0; i < 3000 && notified == 0; ++i) ::usleep(10000);
  EXPECT_EQ(notified, 1);

  ASSERT_EQ(music.Play(), 0);
  music.Clear();
  EXPECT_FALSE(music.PollEvent(0, &event));
  EXPECT_EQ(notified, 1);
  EXPECT_NE(music.Load(GameFile("SOUND/se_click.wav.missing")), 0);
  EXPECT_NE(music.Play(), 0);
}

// A machine whose sound device cannot be opened still gets a working,
// silent one: effects load and play.
TEST(SdlAudio, FallsBackToTheSilentDeviceWhenNoneOpens) {
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  plat::SdlAudio audio;
  ASSERT_EQ(audio.Open(), 0) << audio.LastError();
  uint32_t handle = 0;
  ASSERT_EQ(audio.LoadSample(GameFile("SOUND/se_click.wav"), &handle), 0) << audio.LastError();
  EXPECT_TRUE(audio.PlaySample(handle));
}

// The game's music tracks decode: a broken one would end a game in progress.
TEST(SdlMusic, TheGamesTracksDecode) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::SdlMusic music;
  ASSERT_EQ(music.Open(), 0) << music.LastError();
  for (const char* track : {"SOUND/BGM_01.mp3", "SOUND/BGM_02.mp3", "SOUND/BGM_03.mp3"}) {
    ASSERT_EQ(music.Load(GameFile(track)), 0) << track << ": " << music.LastError();
    double seconds = 0;
    ASSERT_EQ(music.Duration(&seconds), 0) << track;
    EXPECT_GT(seconds, 1.0) << track;
  }
}
