#include "game/screen/HeroWnd.h"

HeroWnd::HeroWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void HeroWnd::Refresh() {}

int HeroWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }

void HeroWnd::MakeRandomHero() {}
