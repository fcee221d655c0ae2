#pragma once
// The list of heroes, the own god's or the rival's, sorted and with a column
// chosen in the window's two list popups; it offers the hero making window
// and a hero of a random allowed race and job in one click. Every refresh
// rewrites the ID list in the displayed order, so the detail window browses
// in that order.
#include <cstdint>
#include <set>
#include <vector>

#include "game/screen/BaseWnd.h"
#include "game/screen/HeroSortListPopup.h"
#include "game/screen/HeroSubListPopup.h"

class HeroWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 34;

  explicit HeroWnd(Interface& screen);

  void Refresh() override;

  void SetWndIdList(const std::vector<uint32_t>& ids) { IdList = ids; }
  // Makes one hero for the local god of a random race and job it can make
  // now; nothing when there is none.
  void MakeRandomHero();

  std::vector<uint32_t> IdList;
  // The local god's job-filter keys (job << 16 ^ race) whose race it can
  // make now; rebuilt by every refresh.
  std::set<uint32_t> MakeKeys;
  uint32_t PopupKind = 0;
  HeroSortListPopup SortPopup;
  HeroSubListPopup ColumnPopup;
  // 1 when the list shows the rival god's heroes.
  uint32_t Rival = 0;

 private:
  void FillRows(ZEVUI* list);
  int OnHover(const ZEVUI* ui) override;
  int OnClick(ZEVUI* ui) override;
};
