#include "game/screen/PartyWnd.h"

#include <algorithm>

#include "game/rules/PartyData.h"

PartyWnd::PartyWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void PartyWnd::SortParties(std::vector<PartyData*>& list) {
  std::stable_sort(list.begin(), list.end(), [](const PartyData* a, const PartyData* b) {
    if (a->Area != b->Area) return uint32_t(a->Area) < uint32_t(b->Area);
    return a->Order > b->Order;
  });
}

void PartyWnd::Refresh() {}

int PartyWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }
