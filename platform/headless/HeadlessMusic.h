#pragma once
// Background music without a device: a track "plays" until the test ends it
// with FinishTrack, which queues the end-of-track event as a real one would.
#include <string>

#include "platform/common/Music.h"
#include "platform/common/MusicEventQueue.h"

namespace plat {

class HeadlessMusic final : public Music {
 public:
  int32_t Open() override;
  void SetNotify(std::function<void()> notify) override { events_.SetNotify(std::move(notify)); }
  int32_t Load(const std::string& path) override;
  int32_t Duration(double* seconds) override;
  int32_t Play() override;
  void Clear() override;
  bool PollEvent(int timeoutMs, MusicEvent* event) override { return events_.Pop(timeoutMs, event); }
  void Close() override;
  std::string LastError() const override { return error_; }

  // Ends the playing track; false when nothing plays.
  bool FinishTrack();
  bool Playing() const { return playing_; }

 private:
  MusicEventQueue events_;
  bool open_ = false;
  std::string track_;
  bool playing_ = false;
  std::string error_;
};

}  // namespace plat
