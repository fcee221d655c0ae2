#pragma once
#include "platform/common/GfxTypes.h"

// Left, top, right, bottom in signed 32-bit values; right and bottom are
// exclusive.
using ZEVRect = plat::GfxRect;
