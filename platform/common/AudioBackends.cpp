// Chooses the sound backends: headless for tests and CI, SDL otherwise.
#include "platform/common/Audio.h"
#include "platform/common/Backend.h"
#include "platform/common/Music.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessMusic.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlMusic.h"

namespace plat {

std::unique_ptr<Audio> CreateAudio() {
  if (IsHeadless()) return std::make_unique<HeadlessAudio>();
  return std::make_unique<SdlAudio>();
}

std::unique_ptr<Music> CreateMusic() {
  if (IsHeadless()) return std::make_unique<HeadlessMusic>();
  return std::make_unique<SdlMusic>();
}

}  // namespace plat
