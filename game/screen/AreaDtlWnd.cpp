#include "game/screen/AreaDtlWnd.h"

AreaDtlWnd::AreaDtlWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void AreaDtlWnd::Refresh() {}

int AreaDtlWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }
