#pragma once
// Forms a new party of the local god in the selected area (mode 0) or
// reorganises one (mode 1): members picked from the candidates (the god's
// living heroes in no party), the first the leader, shown with the values
// the party would have (a trial party that never joins the rules), a name
// (resource text 146) and an automatic choice scored against ticked quest
// kinds and skills.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/PartyData.h"
#include "game/rules/RuleLimits.h"
#include "game/screen/BaseWnd.h"
#include "game/screen/HeroSortListPopup.h"
#include "game/screen/HeroSubListPopup.h"

class PartyOrgWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 49;
  // Slot kinds of SetMemberSlot.
  enum : uint32_t { kSlotLeader = 0, kSlotMember = 1, kSlotCandidate = 2 };

  explicit PartyOrgWnd(Interface& screen);

  void Refresh() override;

  // Prepares the window: mode 0 a new party (ID 0), mode 1 the party's
  // reorganisation.
  void Setup(uint32_t mode, uint32_t id);
  // Setup, then opens the window on top of the stack.
  void OpenOn(uint32_t mode, uint32_t id);
  // Fills one hero slot of the kind in the container (the leader slot or a
  // row); 1 when the hero exists, else the container is hidden.
  int SetMemberSlot(ZEVUI* container, uint32_t heroId, uint32_t kind);
  // Every member goes back to the candidates.
  void ClearMembers();
  // Takes a hero that has just retired out of the organisation; the window
  // need not be open.
  void DropHero(uint32_t heroId);
  // The greedy automatic choice of members.
  void AutoSelectMembers();
  // The party the members would form, recalculated; never added to the
  // rules. A reorganised party lends it its treasures, miracles and
  // appellations.
  PartyData TrialParty(const std::vector<uint32_t>& members) const;

  // The party's name (resource text 146).
  static std::string& Name();

  uint32_t Mode = 0;
  uint32_t PartyId = 0;
  // The leader first.
  std::vector<uint32_t> Members;
  std::vector<uint32_t> Candidates;
  // Ticked for the automatic choice: quest kinds 0 to 2, skills 1 to 15.
  std::array<uint32_t, 3> QuestFlags{};
  std::array<uint32_t, kSkillKinds> SkillFlags{};
  uint32_t PopupKind = 0;
  HeroSortListPopup SortPopup;
  HeroSubListPopup ColumnPopup;

 private:
  bool CanConfirm(const PartyData& trial) const;
  void FillValues(ZEVUI* box, const PartyData& trial);
  void FillMembers(ZEVUI* box);
  void FillCandidates(ZEVUI* list, const PartyData& trial);
  void FillTicks(ZEVUI* list);
  // The score of adding the candidate to the members (trial the members'
  // party, best their best value of each skill); false when it does not fit.
  bool ScoreCandidate(const HeroData& hero, const PartyData& trial, const std::array<int32_t, kSkillKinds>& best,
                      int32_t& score) const;
  void Confirm();
  int OnHover(const ZEVUI* ui) override;
  int OnClick(ZEVUI* ui) override;
};
