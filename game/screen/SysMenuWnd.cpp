#include "game/screen/SysMenuWnd.h"

SysMenuWnd::SysMenuWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void SysMenuWnd::Refresh() {}

int SysMenuWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }
