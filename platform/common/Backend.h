#pragma once
#include <cstdint>

namespace plat {

// True when TARVO_HEADLESS is set to a non-empty value other than "0": no
// display, no audio, message boxes recorded instead of shown.
bool IsHeadless();

// On the headless backend, TARVO_HEADLESS_FRAMES=N asks for the window to
// be closed after N frames, so a whole run can be scripted; 0 when unset
// or not headless.
uint32_t HeadlessFrameLimit();

}  // namespace plat
