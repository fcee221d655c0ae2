#include "game/screen/ReportWnd.h"

ReportWnd::ReportWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void ReportWnd::Refresh() {}

int ReportWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }
