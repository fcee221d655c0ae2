/*
 * Plays SDL_mixer chunks by handle. Open acquires the mixer and Close releases it, with open_
 * keeping the two paired however often either is called.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL_mixer.h>

#include "platform/sdl/SdlMixer.h"

namespace plat {

SdlAudio::~SdlAudio() { Close(); }

int32_t SdlAudio::Open() {
  if (open_) return 0;
  if (!SdlMixer::Acquire(&error_)) return -1;
  open_ = true;
  return 0;
}

int32_t SdlAudio::LoadSample(const std::string& path, uint32_t* handle) {
  if (!open_) {
    error_ = "audio is not open";
    return -1;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    error_ = Mix_GetError();
    return -1;
  }
  *handle = nextHandle_++;
  samples_[*handle] = chunk;
  return 0;
}

bool SdlAudio::PlaySample(uint32_t handle) {
  auto it = samples_.find(handle);
  // Channel -1 takes the first free one and 0 means no repeats; with no channel free the play
  // fails.
  return it != samples_.end() && Mix_PlayChannel(-1, it->second, 0) >= 0;
}

void SdlAudio::FreeSample(uint32_t handle) {
  auto it = samples_.find(handle);
  if (it == samples_.end()) return;
  // Asking for -1 channels changes nothing and returns the present count, so the loop can halt
  // those still on this chunk.
  int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel)
    if (Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
  Mix_FreeChunk(it->second);
  samples_.erase(it);
}

void SdlAudio::Close() {
  if (!open_) return;
  while (!samples_.empty()) FreeSample(samples_.begin()->first);
  // Comes after the chunks are freed, while the mixer is still held.
  SdlMixer::Release();
  open_ = false;
}

}  // namespace plat
