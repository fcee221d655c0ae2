#pragma once
// Background music through SDL_mixer. Its finished hook runs on the audio
// thread, so it only queues the event; a halt on purpose is flagged so
// that the hook, which SDL_mixer also calls then, queues nothing.
#include <atomic>

#include "platform/common/Music.h"
#include "platform/common/MusicEventQueue.h"

typedef struct _Mix_Music Mix_Music;

namespace plat {

class SdlMusic final : public Music {
 public:
  ~SdlMusic() override;
  int32_t Open() override;
  void SetNotify(std::function<void()> notify) override { events_.SetNotify(std::move(notify)); }
  int32_t Load(const std::string& path) override;
  int32_t Duration(double* seconds) override;
  int32_t Play() override;
  void Clear() override;
  bool PollEvent(int timeoutMs, MusicEvent* event) override { return events_.Pop(timeoutMs, event); }
  void Close() override;
  std::string LastError() const override { return error_; }

 private:
  static void OnFinished();

  MusicEventQueue events_;
  bool open_ = false;
  Mix_Music* track_ = nullptr;
  std::atomic<bool> halting_{false};
  std::string error_;
};

}  // namespace plat
