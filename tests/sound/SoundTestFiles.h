#pragma once
// Where the tests find the generated sounds.
#include <string>

// A file of the generated game folder, e.g. "SOUND/se_click.wav".
std::string GameFile(const std::string& relative);
// The one-second track made for the tests.
std::string ShortTrack();
