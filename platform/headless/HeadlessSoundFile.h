#pragma once
// The check the headless backends make in place of decoding: the file is
// there and begins as a file of its kind does.
#include <string>

namespace plat {

enum class SoundFileKind { Sample, Mp3 };

bool LooksLikeSoundFile(const std::string& path, SoundFileKind kind);

}  // namespace plat
