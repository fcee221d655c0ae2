#include "game/screen/HeroMakWnd.h"

HeroMakWnd::HeroMakWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void HeroMakWnd::Refresh() {}

int HeroMakWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }

void HeroMakWnd::Setup(uint32_t mode, uint32_t heroId) {
  Mode = mode;
  HeroId = heroId;
}

void HeroMakWnd::RandomChoice() {}
