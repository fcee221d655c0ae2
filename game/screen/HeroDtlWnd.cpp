#include "game/screen/HeroDtlWnd.h"

HeroDtlWnd::HeroDtlWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void HeroDtlWnd::Refresh() {}

int HeroDtlWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }
