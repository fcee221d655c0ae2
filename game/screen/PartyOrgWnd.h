#pragma once
// Forms a new party of the local god in the selected area (mode 0) or
// reorganises one (mode 1): members picked from the candidates (the god's
// living heroes in no party), the first the leader, shown with the values
// the party would have (a trial party that never joins the rules), a name
// (resource text 146) and an automatic choice scored against ticked quest
// kinds and skills.
#include <array>
#include <cstdint>
#include <vector>

#include "game/rules/RuleLimits.h"
#include "game/screen/BaseWnd.h"

class PartyOrgWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 49;

  explicit PartyOrgWnd(Interface& screen);

  void Refresh() override;
  int OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) override;

  // Prepares the window: mode 0 a new party (ID 0), mode 1 the party's
  // reorganisation.
  void Setup(uint32_t mode, uint32_t id);
  // Fills one hero slot of the kind (0 leader, 1 member, 2 candidate) in the
  // container; 1 when the hero exists.
  int SetMemberSlot(ZEVUI* container, uint32_t heroId, uint32_t kind);
  // Every member goes back to the candidates.
  void ClearMembers();
  // Takes a hero that has just retired out of the organisation.
  void DropHero(uint32_t heroId);
  // The greedy automatic choice of members.
  void AutoSelectMembers();

  uint32_t Mode = 0;
  uint32_t PartyId = 0;
  // The leader first.
  std::vector<uint32_t> Members;
  std::vector<uint32_t> Candidates;
  // Ticked for the automatic choice: quest kinds 0 to 2, skills 1 to 15.
  std::array<uint32_t, 3> QuestFlags{};
  std::array<uint32_t, kSkillKinds> SkillFlags{};
  uint32_t PopupKind = 0;
};
