#pragma once
// One party in detail on two pages (members, treasures and skills;
// appellations, natures and the computer-move check), with previous and next
// through the opener's list, and where the party is moved (by its move list
// or a marked map chip), reorganised, given a miracle or disbanded after a
// question. Closing it clears the map marks.
#include <cstdint>
#include <vector>

#include "game/screen/BaseWnd.h"
#include "game/screen/MoveListPopup.h"
#include "game/screen/YesnoPopup.h"

class PartyDtlWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 43;

  explicit PartyDtlWnd(Interface& screen);

  void Close() override;
  void Refresh() override;

  void SetPartyList(const std::vector<uint32_t>& ids) { BrowseList = ids; }
  // Opens the window on top of the stack for the party, browsing the list.
  void OpenOn(const std::vector<uint32_t>& browseList, uint32_t partyId);
  // Opens the list of the areas the party may move to at (x, y).
  void OpenMoveList(int32_t x, int32_t y);
  // After a click that opened the window: with Ctrl held the move list
  // opens, when the party may move; with Alt (or Shift) the miracle window
  // on it, when the local god may command it.
  void FollowHeldKeys();

  // 0: members, treasures and skills; 1: appellations, natures, auto-move.
  uint32_t Page = 0;
  // The shown party.
  uint32_t PartyId = 0;
  std::vector<uint32_t> BrowseList;
  MoveListPopup MovePopup;
  // The disband question.
  YesnoPopup QuestionPopup;

 private:
  void FillValues(ZEVUI* box, const PartyData& party);
  void FillPage0(ZEVUI* box, const PartyData& party);
  void FillPage1(ZEVUI* box, const PartyData& party);
  // A name row for each ID whose row of the table is in play.
  template <class Table, class Ids>
  static void FillNames(ZEVUI* list, uint32_t rowModel, uint32_t nameId, Table& table, const Ids& ids);
  int OnHover(const ZEVUI* ui) override;
  int OnClick(ZEVUI* ui) override;
  void Disband();
  // The party goes to the area; sound 3.
  int Move(int32_t area);
  void BrowseBy(int32_t step);
};
