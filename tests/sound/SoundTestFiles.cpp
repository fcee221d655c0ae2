#include "tests/sound/SoundTestFiles.h"

#include <cstdlib>

std::string GameFile(const std::string& relative) {
  const char* dir = std::getenv("TARVO_GAME_DIR");
  return std::string(dir != nullptr ? dir : "game") + "/" + relative;
}

std::string ShortTrack() { return GameFile("../testdata/sound/short.mp3"); }
