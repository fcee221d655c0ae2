#include "game/screen/PartyDtlWnd.h"

PartyDtlWnd::PartyDtlWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void PartyDtlWnd::Close() { BaseWnd::Close(); }

void PartyDtlWnd::Refresh() {}

int PartyDtlWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }

void PartyDtlWnd::OpenMoveList(int32_t, int32_t) {}
