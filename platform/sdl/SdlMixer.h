#pragma once
// The one mixer device that effects and music share, opened by the first
// user and closed by the last.
#include <string>

namespace plat {

class SdlMixer {
 public:
  // False when no device, not even SDL's silent one, could be opened.
  static bool Acquire(std::string* error);
  static void Release();
};

}  // namespace plat
