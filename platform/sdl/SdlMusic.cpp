/*
 * Plays one background track at a time through SDL_mixer and reports its natural end as an event.
 * Load needs a successful Open, and Play and Duration need a loaded track. The halting flag and
 * the player pointer are shared with the finished hook, hence atomic.
 */
#include "platform/sdl/SdlMusic.h"

#include <SDL_mixer.h>

#include "platform/sdl/SdlMixer.h"

namespace plat {

namespace {
// SDL_mixer's hook takes no user data; there is one player at a time.
std::atomic<SdlMusic*> g_player{nullptr};
}  // namespace

SdlMusic::~SdlMusic() { Close(); }

int32_t SdlMusic::Open() {
  if (open_) return 0;
  if (g_player.load() != nullptr) {
    error_ = "another music player is open";
    return -1;
  }
  if (!SdlMixer::Acquire(&error_)) return -1;
  g_player = this;
  Mix_HookMusicFinished(&SdlMusic::OnFinished);
  open_ = true;
  return 0;
}

void SdlMusic::OnFinished() {
  SdlMusic* player = g_player.load();
  if (player != nullptr && !player->halting_) player->events_.Push(MusicEvent{kMusicEventComplete, 0, 0});
}

int32_t SdlMusic::Load(const std::string& path) {
  // The old track goes first, so a failed load leaves no track at all.
  Clear();
  if (!open_) {
    error_ = "music is not open";
    return -1;
  }
  track_ = Mix_LoadMUS(path.c_str());
  if (track_ == nullptr) {
    error_ = Mix_GetError();
    return -1;
  }
  return 0;
}

int32_t SdlMusic::Duration(double* seconds) {
  // A missing track takes the same negative path as a failed query, and *seconds then stays
  // untouched.
  double length = track_ != nullptr ? Mix_MusicDuration(track_) : -1;
  if (length < 0) {
    error_ = track_ != nullptr ? Mix_GetError() : "no track loaded";
    return -1;
  }
  *seconds = length;
  return 0;
}

int32_t SdlMusic::Play() {
  if (track_ == nullptr || Mix_PlayMusic(track_, 1) != 0) {
    error_ = track_ != nullptr ? Mix_GetError() : "no track loaded";
    return -1;
  }
  return 0;
}

void SdlMusic::Clear() {
  if (track_ == nullptr) return;
  halting_ = true;
  Mix_HaltMusic();
  halting_ = false;
  Mix_FreeMusic(track_);
  track_ = nullptr;
}

void SdlMusic::Close() {
  if (!open_) return;
  // The track is freed while this player still holds its share of the mixer device.
  Clear();
  Mix_HookMusicFinished(nullptr);
  g_player = nullptr;
  SdlMixer::Release();
  open_ = false;
}

}  // namespace plat
