#pragma once
// The background music player: one compressed file at a time. The end of a
// track is announced by the application message the notify function posts;
// the receiver then fetches the events with ZEVMediaEvent.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ZEVBase.h"
#include "platform/common/Music.h"

class ZEVMedia : public ZEVBase {
 public:
  // The one object, built on first use with the platform's music backend.
  static ZEVMedia& GetInstance();

  // Raises -1 when the backend cannot open.
  explicit ZEVMedia(std::unique_ptr<plat::Music> music);
  ~ZEVMedia() override;
  ZEVMedia(const ZEVMedia&) = delete;
  ZEVMedia& operator=(const ZEVMedia&) = delete;

  // Called, on any thread, whenever an event is waiting.
  void SetNotify(std::function<void()> notify);
  // Raises -7 when the file cannot be played.
  void RenderFile(const std::string& fileName);
  // Plays the loaded file from its start; raises -7 on failure.
  void Play();
  // Stops and unloads; never announces the end of the track it stopped.
  void Clear();
  bool FetchEvent(int timeoutMs, plat::MusicEvent* event) { return music_->PollEvent(timeoutMs, event); }
  plat::Music& Backend() { return *music_; }

 private:
  std::unique_ptr<plat::Music> music_;
};
