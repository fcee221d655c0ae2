#pragma once
// The list of parties, the own god's or the rival's, grouped by area with
// the parties of an area in their action order, which the up and down
// buttons change for the own parties. A row opens the party's detail; with
// Ctrl its move list, with Alt (or Shift) the miracles for the party.
#include <cstdint>
#include <vector>

#include "game/screen/BaseWnd.h"
#include "game/screen/PartySubListPopup.h"

struct PartyData;

class PartyWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 40;

  explicit PartyWnd(Interface& screen);

  void Refresh() override;

  void SetWndIdList(const std::vector<uint32_t>& ids) { IdList = ids; }
  // Stable: by area ascending (unsigned), the parties of an area by Order
  // descending.
  static void SortParties(std::vector<PartyData*>& list);

  // The parties to list; the window never reorders it.
  std::vector<uint32_t> IdList;
  PartySubListPopup ColumnPopup;
  // 1 when the list shows the rival god's parties.
  uint32_t Rival = 0;

 private:
  void FillRows(ZEVUI* list);
  void AddPartyRow(ZEVUI* list, const PartyData& party, bool first, const PartyData* next);
  int OnHover(const ZEVUI* ui) override;
  int OnClick(ZEVUI* ui) override;
  void OnRowClick(uint32_t partyId);
};
