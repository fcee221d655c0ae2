#pragma once
// The background music player: one compressed file at a time. Each event of
// the player (the end of a track) is announced by posting kMsgMediaNotify to
// the application's message queue; the receiver then fetches the events with
// ZEVMediaEvent.
#include <memory>
#include <string>

#include "engine/core/ZEVBase.h"
#include "platform/common/Music.h"
#include "platform/common/WindowMessages.h"

constexpr uint32_t kMsgMediaNotify = plat::kMsgUser + 1;

class ZEVMedia : public ZEVBase {
 public:
  // The one object, built on first use with the platform's music backend.
  static ZEVMedia& GetInstance();

  // Raises -1 when the backend cannot open.
  explicit ZEVMedia(std::unique_ptr<plat::Music> music);
  ~ZEVMedia() override;
  ZEVMedia(const ZEVMedia&) = delete;
  ZEVMedia& operator=(const ZEVMedia&) = delete;

  // Raises -7 when the file cannot be played.
  void RenderFile(const std::string& fileName);
  // Plays the loaded file from its start; raises -7 on failure.
  void Play();
  // Stops and unloads; never announces the end of the track it stopped.
  void Clear();
  bool FetchEvent(int timeoutMs, plat::MusicEvent* event) { return music_->PollEvent(timeoutMs, event); }

 private:
  std::unique_ptr<plat::Music> music_;
};
