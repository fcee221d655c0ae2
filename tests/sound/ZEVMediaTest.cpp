/*
 * Plays tracks through ZEVMedia on a headless music backend and checks what reaches the caller:
 * the notice in the application's queue, the event fetched from the player and the exception code.
 * The tests keep a raw pointer to the backend, so they can end a track at will instead of waiting
 * for it.
 */
#include <gtest/gtest.h>

#include "engine/core/ZEVException.h"
#include "engine/sound/ZEVMedia.h"
#include "engine/sound/ZEVMediaEvent.h"
#include "platform/common/EventQueue.h"
#include "platform/headless/HeadlessMusic.h"
#include "tests/sound/SoundTestFiles.h"
#include "tests/support/RaisedCode.h"
#include "tests/support/ScopedEngine.h"

namespace {

struct HeadlessMedia {
  ScopedEngine engine;
  HeadlessMedia() {
    auto backend = std::make_unique<plat::HeadlessMusic>();
    // The pointer is taken before the move below empties backend. From then on media owns the
    // object, so music must not be used once media is gone.
    music = backend.get();
    media = std::make_unique<ZEVMedia>(std::move(backend));
    plat::EventQueue::Clear();
  }
  // How many notices the player posted to the application's queue.
  int Notices() {
    // Reading drains the queue and drops other messages, so a second call counts just what was
    // posted since.
    int count = 0;
    plat::Message message;
    while (plat::EventQueue::Peek() && plat::EventQueue::Get(message)) count += message.message == kMsgMediaNotify;
    return count;
  }
  plat::HeadlessMusic* music;
  std::unique_ptr<ZEVMedia> media;
};

}  // namespace

TEST(ZEVMedia, TrackEndIsAnnouncedOnceAndFetchedOnce) {
  HeadlessMedia m;
  m.media->Clear();  // an empty player clears without complaint
  m.media->RenderFile(ShortTrack());
  m.media->Play();
  ASSERT_TRUE(m.music->FinishTrack());
  EXPECT_EQ(m.Notices(), 1);
  ZEVMediaEvent first(*m.media);
  EXPECT_TRUE(first.Found());
  EXPECT_EQ(first.code, plat::kMusicEventComplete);
  ZEVMediaEvent second(*m.media);
  EXPECT_FALSE(second.Found());
  EXPECT_EQ(second.code, 0);

  // The same track again plays from its start.
  m.media->Play();
  EXPECT_TRUE(m.music->Playing());
}

TEST(ZEVMedia, ClearingATrackAnnouncesNothing) {
  HeadlessMedia m;
  m.media->RenderFile(ShortTrack());
  m.media->Play();
  m.media->Clear();
  EXPECT_FALSE(m.music->FinishTrack());
  EXPECT_EQ(m.Notices(), 0);
  EXPECT_FALSE(ZEVMediaEvent(*m.media).Found());
}

TEST(ZEVMedia, FilesThatCannotPlayRaiseMinus7) {
  HeadlessMedia m;
  WriteHostFile(m.engine.Dir().File("broken.mp3"), "this is no music");
  EXPECT_EQ(RaisedCode([&] { m.media->RenderFile("missing.mp3"); }), kExcDeviceFailed);
  EXPECT_EQ(RaisedCode([&] { m.media->RenderFile("broken.mp3"); }), kExcDeviceFailed);
  // Neither failed load left a track to play, so this raises the same code.
  EXPECT_EQ(RaisedCode([&] { m.media->Play(); }), kExcDeviceFailed);
  EXPECT_FALSE(m.music->Playing());
}
