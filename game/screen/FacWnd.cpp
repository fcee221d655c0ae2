#include "game/screen/FacWnd.h"

FacWnd::FacWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void FacWnd::Refresh() {}

int FacWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }
