#pragma once
// The list of the main screen's report entries; a row opens its lines.
#include <cstdint>

#include "game/screen/BaseWnd.h"

class ReportWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 57;

  explicit ReportWnd(Interface& screen);

  void Refresh() override;

 private:
  int OnClick(ZEVUI* ui) override;
};
