#pragma once

namespace plat {

// True when TARVO_HEADLESS is set to a non-empty value other than "0": no
// display, no audio, message boxes recorded instead of shown.
bool IsHeadless();

}  // namespace plat
