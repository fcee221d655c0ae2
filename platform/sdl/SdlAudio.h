#pragma once
// Sound effects through SDL_mixer: one chunk per sample, played once on the
// first free channel.
#include <map>

#include "platform/common/Audio.h"

struct Mix_Chunk;

namespace plat {

class SdlAudio final : public Audio {
 public:
  ~SdlAudio() override;
  int32_t Open() override;
  int32_t LoadSample(const std::string& path, uint32_t* handle) override;
  bool PlaySample(uint32_t handle) override;
  void FreeSample(uint32_t handle) override;
  void Close() override;
  std::string LastError() const override { return error_; }

 private:
  bool open_ = false;
  std::map<uint32_t, Mix_Chunk*> samples_;
  uint32_t nextHandle_ = 1;
  std::string error_;
};

}  // namespace plat
