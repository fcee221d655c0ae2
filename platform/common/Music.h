#pragma once
// Background music: one compressed file at a time, played once from its
// start. The end of a track becomes an event in the player's own queue, and
// the notify function is called (on any thread) each time one is queued.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plat {

struct MusicEvent {
  int32_t code = 0;  // 1: the track played to its end
  intptr_t param1 = 0;
  intptr_t param2 = 0;
};

enum : int32_t { kMusicEventComplete = 1 };

class Music {
 public:
  virtual ~Music() = default;
  // 0 on success; otherwise an error code, with the reason in LastError.
  virtual int32_t Open() = 0;
  virtual void SetNotify(std::function<void()> notify) = 0;
  // The path is a host path; replaces any loaded track.
  virtual int32_t Load(const std::string& path) = 0;
  // The loaded track's length in seconds; an error when nothing is loaded.
  virtual int32_t Duration(double* seconds) = 0;
  virtual int32_t Play() = 0;
  // Stops and unloads. Stopping on purpose queues no end-of-track event.
  virtual void Clear() = 0;
  // Takes the oldest event, waiting up to the time-out; false when none.
  virtual bool PollEvent(int timeoutMs, MusicEvent* event) = 0;
  virtual void Close() = 0;
  virtual std::string LastError() const = 0;
};

// The SDL backend, or the headless one when TARVO_HEADLESS is 1.
std::unique_ptr<Music> CreateMusic();

}  // namespace plat
