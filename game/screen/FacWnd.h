#pragma once
// The facilities of one area or of every area, each area under a header,
// with the up and down buttons that set their build priority for the local
// god's side.
#include <cstdint>
#include <vector>

#include "game/screen/BaseWnd.h"

class FacWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 54;

  explicit FacWnd(Interface& screen);

  void Refresh() override;

  void SetWndIdList(const std::vector<int32_t>& ids) { IdList = ids; }

  // The areas whose facilities are listed, in order.
  std::vector<int32_t> IdList;

 private:
  int OnHover(const ZEVUI* ui) override;
  int OnClick(ZEVUI* ui) override;
};
