#include "platform/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <mutex>

namespace plat {

namespace {

std::mutex g_mutex;
int g_users = 0;
constexpr int kChannels = 32;

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

bool SdlMixer::Acquire(std::string* error) {
  std::lock_guard lock(g_mutex);
  if (g_users > 0) {
    ++g_users;
    return true;
  }
  // A machine without sound hardware still gets a working, silent device.
  if (!OpenDevice()) {
    // Over the environment's choice too: that driver has just failed. Only
    // for this open: a later one tries the environment's driver again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      *error = SDL_GetError();
      return false;
    }
  }
  Mix_AllocateChannels(kChannels);
  ++g_users;
  return true;
}

void SdlMixer::Release() {
  std::lock_guard lock(g_mutex);
  if (g_users == 0 || --g_users > 0) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace plat
