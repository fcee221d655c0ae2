/*
 * Turns move, size and activation messages into changes of `place` and leaves the rest to the
 * result.
 */
#include "engine/core/ZEVWindowProc.h"

#include "platform/common/WindowMessages.h"

intptr_t ZEVWindowProc(ZEVWindowPlace& place, uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t result,
                       bool* useDefault) {
  *useDefault = false;
  switch (message) {
    case plat::kMsgMove:
      // The int16_t cast keeps the sign: a low word of 0xFFF6 gives x = -10, not 65526.
      place.x = int16_t(uint32_t(lParam) & 0xFFFFu);
      place.y = int16_t((uint32_t(lParam) >> 16) & 0xFFFFu);
      return result;
    case plat::kMsgSize:
      if (wParam == plat::kSizeRestored) place.active = true;
      if (wParam == plat::kSizeMinimized) place.active = false;
      return result;
    case plat::kMsgActivate: {
      uint32_t state = uint32_t(wParam) & 0xFFFFu;
      if (state == 0) place.active = false;
      if (state == 1 || state == 2) place.active = true;
      return result;
    }
    case plat::kMsgActivateApp:
      // A wParam of 0 leaves `active` as it was; this message can set it but not clear it.
      if (wParam != 0) place.active = true;
      return result;
    default:
      *useDefault = result > 0;
      return result;
  }
}
