/*
 * Builds paths to test sounds from the generated game folder, without checking that they exist.
 */
#include "tests/sound/SoundTestFiles.h"

#include "tests/support/TestGameDir.h"

std::string GameFile(const std::string& relative) { return TestGameDir() + "/" + relative; }

std::string ShortTrack() { return GameFile("../testdata/sound/short.mp3"); }
