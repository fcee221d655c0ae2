#pragma once
#include <cstdint>

// The state bits of a widget.
enum UIStateFlags : uint32_t {
  kUIClosed = 1u << 0,         // no update, drawing or input; deleted at the next update
  kUIVisible = 1u << 1,        // drawn with its subtree
  kUIHitTest = 1u << 2,        // can be found under the pointer
  kUIDisabled = 1u << 3,       // no input, inactive look
  kUIFocusToParent = 1u << 4,  // the focus goes to the nearest ancestor without this bit
  kUIClickType = 1u << 5,      // a press is dropped when the pointer leaves; never a drag target
  kUIHover = 1u << 6,
  kUILPressed = 1u << 7,
  kUIRPressed = 1u << 8,
  kUIFocused = 1u << 9,
};
