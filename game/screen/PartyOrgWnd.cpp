#include "game/screen/PartyOrgWnd.h"

PartyOrgWnd::PartyOrgWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void PartyOrgWnd::Refresh() {}

int PartyOrgWnd::OnUIEvent(ZEVUI*, int32_t, int32_t, int32_t) { return 0; }

void PartyOrgWnd::Setup(uint32_t mode, uint32_t id) {
  Mode = mode;
  PartyId = id;
}

int PartyOrgWnd::SetMemberSlot(ZEVUI*, uint32_t, uint32_t) { return 0; }

void PartyOrgWnd::ClearMembers() {
  Candidates.insert(Candidates.end(), Members.begin(), Members.end());
  Members.clear();
}

void PartyOrgWnd::DropHero(uint32_t) {}

void PartyOrgWnd::AutoSelectMembers() {}
