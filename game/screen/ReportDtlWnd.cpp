#include "game/screen/ReportDtlWnd.h"

ReportDtlWnd::ReportDtlWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void ReportDtlWnd::Refresh() {}

int ReportDtlWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }

void ReportDtlWnd::NextEntry() {}

void ReportDtlWnd::PrevEntry() {}
