/*
 * Compares the first 12 bytes of a file with the signatures of its kind.
 */
#include "platform/headless/HeadlessSoundFile.h"

#include <cstdio>
#include <cstring>

namespace plat {

bool LooksLikeSoundFile(const std::string& path, SoundFileKind kind) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  unsigned char head[12] = {};
  size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  if (kind == SoundFileKind::Sample)
    return got == sizeof head && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
  bool tagged = got >= 3 && std::memcmp(head, "ID3", 3) == 0;
  // A frame begins with eleven set bits: FF FB passes, as FB & E0 is E0, while FF 1B fails.
  bool frameSync = got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
  return tagged || frameSync;
}

}  // namespace plat
