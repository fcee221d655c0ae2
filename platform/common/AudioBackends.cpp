// Chooses the sound backends: headless for tests and CI, SDL otherwise.
#include <cstdlib>
#include <cstring>

#include "platform/common/Audio.h"
#include "platform/common/Music.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessMusic.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlMusic.h"

namespace plat {

namespace {
bool Headless() {
  const char* value = std::getenv("TARVO_HEADLESS");
  return value != nullptr && std::strcmp(value, "1") == 0;
}
}  // namespace

std::unique_ptr<Audio> CreateAudio() {
  if (Headless()) return std::make_unique<HeadlessAudio>();
  return std::make_unique<SdlAudio>();
}

std::unique_ptr<Music> CreateMusic() {
  if (Headless()) return std::make_unique<HeadlessMusic>();
  return std::make_unique<SdlMusic>();
}

}  // namespace plat
