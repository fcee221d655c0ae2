#include "game/screen/MiracleWnd.h"

MiracleWnd::MiracleWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void MiracleWnd::Refresh() {}

int MiracleWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }
