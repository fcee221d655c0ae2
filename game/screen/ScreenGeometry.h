#pragma once
// The main window's client size and the pointer in client pixels, as the
// screen's layout, scrolling, tips and popups read them.
#include <cstdint>

int32_t ClientWidth();
int32_t ClientHeight();
// The pointer; the centre of the client area when it cannot be read.
void PointerPos(int32_t& x, int32_t& y);
