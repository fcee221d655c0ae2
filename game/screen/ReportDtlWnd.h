#pragma once
// One report entry's coloured lines, with previous and next through the
// entries (wrapping at both ends).
#include <cstdint>

#include "game/screen/BaseWnd.h"

class ReportDtlWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 59;

  explicit ReportDtlWnd(Interface& screen);

  void Refresh() override;

  void NextEntry();
  void PrevEntry();

  // Index into the main screen's report entries; beyond them nothing shows.
  uint32_t EntryIndex = 0;

 private:
  int OnClick(ZEVUI* ui) override;
};
