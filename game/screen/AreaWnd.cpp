#include "game/screen/AreaWnd.h"

#include "game/rules/AreaRec.h"

AreaWnd::AreaWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void AreaWnd::CopyListedIds(std::vector<int32_t>& target, const std::vector<AreaRec*>& rows) {
  target.clear();
  for (const AreaRec* row : rows) target.push_back(row->ID->value);
}

void AreaWnd::Refresh() {}

int AreaWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }
