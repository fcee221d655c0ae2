#pragma once
#include <cstdint>

namespace plat {

// Window message numbers. The values are those the engine has always used,
// so logs of message numbers read the same on every platform.
constexpr uint32_t kMsgDestroy = 0x0002;
constexpr uint32_t kMsgMove = 0x0003;
constexpr uint32_t kMsgSize = 0x0005;
constexpr uint32_t kMsgActivate = 0x0006;
constexpr uint32_t kMsgClose = 0x0010;
constexpr uint32_t kMsgQuit = 0x0012;
constexpr uint32_t kMsgActivateApp = 0x001C;
constexpr uint32_t kMsgKeyDown = 0x0100;
constexpr uint32_t kMsgKeyUp = 0x0101;
constexpr uint32_t kMsgChar = 0x0102;
constexpr uint32_t kMsgMouseMove = 0x0200;
constexpr uint32_t kMsgLButtonDown = 0x0201;
constexpr uint32_t kMsgLButtonUp = 0x0202;
constexpr uint32_t kMsgRButtonDown = 0x0204;
constexpr uint32_t kMsgRButtonUp = 0x0205;
constexpr uint32_t kMsgMouseWheel = 0x020A;
// The first number free for the program's own messages.
constexpr uint32_t kMsgUser = 0x0400;

// Size message parameters.
constexpr uintptr_t kSizeRestored = 0;
constexpr uintptr_t kSizeMinimized = 1;

// Virtual key codes carried by the key messages.
constexpr uint32_t kKeyBack = 0x08;
constexpr uint32_t kKeyTab = 0x09;
constexpr uint32_t kKeyReturn = 0x0D;
constexpr uint32_t kKeyShift = 0x10;
constexpr uint32_t kKeyControl = 0x11;
constexpr uint32_t kKeyAlt = 0x12;
constexpr uint32_t kKeyEscape = 0x1B;
constexpr uint32_t kKeyEnd = 0x23;
constexpr uint32_t kKeyHome = 0x24;
constexpr uint32_t kKeyLeft = 0x25;
constexpr uint32_t kKeyUp = 0x26;
constexpr uint32_t kKeyRight = 0x27;
constexpr uint32_t kKeyDown = 0x28;
constexpr uint32_t kKeyDelete = 0x2E;
constexpr uint32_t kKey0 = 0x30;  // '0' to '9' are 0x30 to 0x39
constexpr uint32_t kKeyF1 = 0x70;
constexpr uint32_t kKeyF5 = 0x74;

// Mouse position parameter: x in the low word, y in the high word.
constexpr intptr_t MousePosition(int x, int y) { return intptr_t((uint32_t(y) << 16) | (uint32_t(x) & 0xFFFFu)); }

}  // namespace plat
